// The PC speaker through SDL audio: a square wave while a tone is on. With
// no audio device the speaker stays silent, without a word.
//
// The device is opened on a thread of its own, so that probing for sound
// devices (long on a machine without any) holds up nothing; a tone asked
// for meanwhile is kept and plays in full once the device is there. The
// device is paused whenever nothing sounds.
#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "backends/sdl/sdl_tone.h"

namespace nascora {

class SdlAudio {
public:
    SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() { close(); }

    // Starts opening the audio subsystem and a device, apart from video;
    // does nothing when already started.
    void open_in_background();
    // Lets a stopped beep play out, then closes the device and the
    // subsystem. On the thread that owns SDL.
    void close();
    // A tone of `hz`, or silence for 0; from any thread.
    void tone(int hz);

private:
    // The opening thread: opens the device, then pauses it each time the
    // sound has played out, until close.
    void open_and_keep();
    static void callback(void* self, Uint8* stream, int len);
    // Samples of the steady clock since construction.
    int64_t now() const;

    std::thread opener_;
    bool subsystem_ = false;  // the opener's until it is joined

    // Pausing and resuming the device; never taken by the callback, which
    // runs under SDL's device lock that pausing takes.
    std::mutex control_;
    SDL_AudioDeviceID device_ = 0;

    // The generator and the state the callback shares.
    std::mutex tones_;
    std::condition_variable quiet_;
    ToneGenerator generator_;
    bool running_ = false;  // the device is (to be) unpaused
    bool stopping_ = false;
    std::chrono::steady_clock::time_point epoch_;
};

}  // namespace nascora
