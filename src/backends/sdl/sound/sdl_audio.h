// SPDX-License-Identifier: MIT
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
//
// Closing never waits long on the sound either: a sound server that hangs
// (stopped, or stuck) holds the speaker's thread inside the sound library,
// and the program must still end at once. That thread is then left behind,
// with what it shares kept alive for it.
#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "backends/desktop/sound/tone_generator.h"

namespace nascora {

class SdlAudio {
public:
    SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() { close(); }

    // Starts the speaker's thread; does nothing when already started, or
    // once a thread has been left behind.
    void open_in_background();
    // Lets a stopped beep play out, then closes the device and the
    // subsystem, waiting a moment at most. False when the speaker's thread
    // is stuck in the sound library and was left behind: SDL's audio must
    // then be left alone (SDL_Quit would wait for it), and the program's end
    // goes on without it.
    bool close();
    // A tone of `hz`, or silence for 0; from any thread, at once.
    void tone(int hz);

private:
    // What the speaker's thread shares with the rest: the generator and what
    // the thread is to do. The audio callback takes it too.
    struct Speaker {
        Speaker();
        // The speaker's thread: the audio subsystem, then the device as
        // tones come and go, until stopped; then it closes both.
        void keep();
        // Closes the device and the subsystem, where open; the keeper's.
        void close_all();
        // Samples of the steady clock since construction.
        int64_t now() const;
        static void callback(void* self, Uint8* stream, int len);

        bool subsystem = false;        // the keeper's
        SDL_AudioDeviceID device = 0;  // the keeper's; read under the mutex

        std::mutex mutex;
        std::condition_variable changed;
        ToneGenerator generator;
        bool stopping = false;
        bool ended = false;  // the keeper has closed everything and returns
        // When the device last asked for a block, or was set playing.
        std::chrono::steady_clock::time_point last_sign_of_life;
        std::chrono::steady_clock::time_point epoch;
    };

    std::shared_ptr<Speaker> speaker_;
    std::thread keeper_;
    bool left_behind_ = false;
};

}  // namespace nascora
