// SPDX-License-Identifier: MIT
// When the window speaks, and what: the same rule as the web page's. What
// a key changed is said once the keys have stopped and the program waits
// for the next: a held key is heard only where it stopped, a burst of keys
// only at its end, and a key that changed nothing (a refused key's beep)
// says nothing. The words are the reading layer's announcement between the
// screen last spoken and the screen now.
//
// Pure bookkeeping, told the time by its caller: the window's voice keeps
// one under its lock.
#pragma once

#include <chrono>
#include <optional>
#include <set>
#include <string>

#include "backends/screen_text/screen_reading.h"

namespace nascora {

class SpokenScreen {
public:
    using Clock = std::chrono::steady_clock;
    // Keys closer together than this are one burst.
    static constexpr std::chrono::milliseconds kSettle{150};

    // The program waits for a key; `reading` is the screen now, or null
    // when nothing on it changed since the last wait. With keys behind
    // (typed faster than the program takes them) the wait returns at once:
    // the screen is not yet where the keys lead.
    void program_waits(const ScreenReading* reading, bool keys_behind = false);
    // The program took a key and runs.
    void program_woke() { waiting_ = false; }
    // A key the program takes went down (again, when repeated), or up;
    // `key` tells keys apart. Keys released where the window cannot see
    // (the focus went elsewhere) are all released at once.
    void key_down(int key, Clock::time_point now);
    void key_up(int key);
    void all_keys_up() { held_.clear(); }

    // When to look again: the end of the burst, or nothing to wait for.
    std::optional<Clock::time_point> due() const;
    // What to say now, once: "" before the keys have settled and when
    // nothing a listener needs changed.
    std::string take(Clock::time_point now);

private:
    bool settled(Clock::time_point now) const;

    ScreenReading said_;
    ScreenReading now_;
    bool waiting_ = false;
    bool unsaid_ = true;  // the first screen is told once the program waits
    std::set<int> held_;
    Clock::time_point last_key_{};
};

}  // namespace nascora
