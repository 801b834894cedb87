// SPDX-License-Identifier: MIT
// The window speaking for itself through speech-dispatcher: what each key
// changed, as the web page says it (see spoken_screen.h), a new announcement
// cutting off what was still being said, each said a sentence at a time.
//
// Everything that touches the speech server or the desktop happens on the
// voice's own thread: the program and the window only leave word under a
// lock and never wait for speech. Closing waits a moment at most; a server
// that hangs holds only that thread, which is then left behind with what it
// shares kept alive for it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "backends/desktop/speech/spoken_screen.h"
#include "backends/desktop/window_options.h"
#include "backends/screen_text/screen_reading.h"

namespace nascora {

class WindowVoice {
public:
    explicit WindowVoice(WindowOptions::Speech speech);
    WindowVoice(const WindowVoice&) = delete;
    WindowVoice& operator=(const WindowVoice&) = delete;
    ~WindowVoice() { close(); }

    // Starts the voice's thread, which then asks the desktop whether its
    // screen reader is on (unless told), and connects to the speech server;
    // does nothing when speech is off or the thread was started before.
    void start();
    // Stops speaking and closes the connection, waiting a moment at most
    // from the first of these calls: begin_closing() lets the caller close
    // other things meanwhile.
    void begin_closing();
    void close();
    // Whether the voice's thread was started (and not yet ended).
    bool started() const { return thread_.joinable(); }

    // From the program's thread: it waits for a key, the screen now being
    // `reading` (null: unchanged since it last waited), with keys behind
    // or none; it took a key.
    void program_waits(const ScreenReading* reading, bool keys_behind = false);
    void program_woke();
    // From the window's thread: keys the program takes, down and up.
    void key_down(int key);
    void key_up(int key);
    void all_keys_up();
    // From the window's thread: whether a screen reader listens to the
    // window on the accessibility bus. It then reads the window in its own
    // voice, and this one says nothing unless told to (--speak).
    void screen_reader_reads_window(bool listening);

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        SpokenScreen spoken;
        bool stopping = false;
        bool reader_reads_window = false;
        bool ended = false;
    };
    static void speak(std::shared_ptr<Shared> shared, WindowOptions::Speech speech);

    WindowOptions::Speech speech_;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    bool closed_ = false;
    std::chrono::steady_clock::time_point closing_since_{};
};

}  // namespace nascora
