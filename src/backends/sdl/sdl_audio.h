// The PC speaker through SDL audio: a square wave while a tone is on. With
// no audio device the speaker stays silent, without a word.
//
// Everything that touches the device happens on a thread of its own, so
// that neither the window nor the program waits for it: probing for sound
// devices (long on a machine without any) once the first picture is up,
// opening the device when a tone comes, pausing it as soon as the sound has
// played out, and closing device and subsystem after a second of silence (a
// paused SDL device still wakes every block to play silence, and the ALSA
// driver looks for new devices ten times a second). A tone lasts exactly as long as
// the program held it, however long the device took to come.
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

    // Starts the speaker's thread; does nothing when already started.
    void open_in_background();
    // Lets a stopped beep play out, then closes the device and the
    // subsystem. On the thread that owns SDL.
    void close();
    // A tone of `hz`, or silence for 0; from any thread, at once.
    void tone(int hz);

private:
    // The speaker's thread: the audio subsystem, then the device as tones
    // come and go, until close.
    void keep();
    // Starts SDL's audio subsystem; false when it cannot.
    static bool start_subsystem();
    static void callback(void* self, Uint8* stream, int len);
    // Samples of the steady clock since construction.
    int64_t now() const;

    std::thread keeper_;
    bool subsystem_ = false;        // the keeper's until it is joined
    SDL_AudioDeviceID device_ = 0;  // the keeper's until it is joined

    // The generator and what the keeper is to do; the callback takes it too.
    std::mutex mutex_;
    std::condition_variable changed_;
    ToneGenerator generator_;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point epoch_;
};

}  // namespace nascora
