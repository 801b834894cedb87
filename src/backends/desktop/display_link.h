// SPDX-License-Identifier: MIT
// What the program's thread and the display's thread share: the newest
// picture handed over, the keys typed, and the program's requests to open
// and close the window.
//
// The display may take long to show a picture, and reads the window
// system's events only between pictures, so keys typed one after another
// can reach it together. They are handed on as the user typed them: a key
// that comes while the program waits for a key reaches the program alone,
// the keys behind it are held, and one is released each time the program
// waits for a key again (after any flush). A key that comes while the
// program computes is held likewise, as its computing takes no time on the
// PC it stands for. Keys that come while the program sits in a delay, and
// those held when it starts one, go into the ring at its next look, where
// its flushes find them, as on the PC.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/page.h"
#include "platform/pc_keys.h"

namespace nascora {

class DisplayLink {
public:
    // What the program does: computes; waits for a key; has been handed a
    // key it has yet to take (keys typed now wait behind it); sits in a
    // delay.
    enum class Program { busy, waiting_for_key, woken, in_delay };
    enum class Request { none, open, close, end };

    DisplayLink() = default;
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;

    // Called, on whatever thread, each time the program leaves something for
    // the display while the display may be waiting for its window's events;
    // not again until the display has looked (take_picture).
    std::function<void()> wake_display;

    // ---- The program's side ----

    // Asks for the window and waits for the display's answer.
    bool open(std::string& why);
    // Asks for the window to close and waits until it has.
    void close();
    // A copy of the page to show; returns at once.
    void hand_over(const Page& page, const Palette& palette);
    // Moves the keys released to the program into the ring. False once the
    // user has closed the window.
    bool collect(KeyRing& ring);
    // ms < 0: until a key is released to the program; otherwise `ms`
    // milliseconds. False once the user has closed the window.
    bool wait(int ms);
    // The program has ended; the display stops serving.
    void program_ended();
    // Whether a key is there already for the program's next wait for one,
    // which then returns at once.
    bool keys_waiting();

    // ---- The display's side ----

    // Blocks until the program asks for something; for a display without a
    // window, which has nothing else to wait for.
    Request wait_for_request();
    // What the program asks for now, without waiting.
    Request request();
    void answer_open(bool opened, const std::string& why);
    void answer_close();
    // The newest picture not yet taken, if any.
    bool take_picture(Page& page, Palette& palette);
    // Keys the user typed, in order; the keys of one look at the window
    // system's events come together, so that the program cannot take the
    // first before the rest are held behind it.
    void keys_typed(const std::vector<pc_keys::Key>& keys);
    // The user closed the window.
    void window_closed();
    // What the program does now.
    Program program();

private:
    // Wakes both sides; called with the lock held, returns whether the
    // display is to be woken (outside the lock).
    bool notify_locked();
    // Asks the display for `request` and waits for its answer; the keys
    // typed before the answer are dropped with the window they were typed
    // into.
    void ask(std::unique_lock<std::mutex>& lock, Request request);
    void wake_if(bool wanted);

    std::mutex mutex_;
    std::condition_variable program_cv_;
    std::condition_variable display_cv_;

    Page page_;
    Palette palette_{};
    bool fresh_ = false;
    bool display_woken_ = false;

    Request request_ = Request::none;
    bool answered_ = false;
    bool opened_ = false;
    std::string why_;
    bool ended_ = false;

    Program program_ = Program::busy;
    std::deque<pc_keys::Key> released_;  // for the program's next look
    std::deque<pc_keys::Key> held_;      // typed behind a key the program has yet to take
    bool closed_ = false;
};

}  // namespace nascora
