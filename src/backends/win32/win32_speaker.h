// SPDX-License-Identifier: MIT
// The PC speaker through waveOut: a square wave while a tone is on, from
// the same generator as the SDL window's. Everything that touches the
// device happens on a thread of its own, so that neither the window nor
// the program waits for it: the device opens when a tone comes and closes
// after a second of silence. With no device the speaker stays silent.
//
// Closing waits a moment at most: a driver that hangs holds the speaker's
// thread, which is then left behind with what it shares kept alive for it.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "backends/desktop/sound/tone_generator.h"

namespace nascora::win32 {

class Speaker {
public:
    Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker() { close(); }

    // Starts the speaker's thread, which finds the sound devices (loading
    // Windows' audio drivers takes long the first time), so that the first
    // beep does not wait for that; does nothing when started already.
    void open_in_background();
    // A tone of `hz`, or silence for 0; from any thread, at once.
    void tone(int hz);
    // Lets a stopped beep play out and closes the device, waiting a moment
    // at most; false when the thread was stuck and left behind.
    bool close();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread keeper_;
    bool left_behind_ = false;
};

}  // namespace nascora::win32
