// SPDX-License-Identifier: MIT
// The desktop's screen reader followed while the window runs: turned on or
// off (the accessibility bus, GNOME's setting) or Orca started or ended
// however, the voice hears of it at its next announcement. The looks run
// on a thread of the watch's own, one at a time, when asked: a bus that
// hangs holds that thread alone, and the answer then stays the last one
// (off before any).
#pragma once

#include <chrono>
#include <memory>
#include <thread>

namespace nascora {

class ScreenReaderWatch {
public:
    ScreenReaderWatch();
    ScreenReaderWatch(const ScreenReaderWatch&) = delete;
    ScreenReaderWatch& operator=(const ScreenReaderWatch&) = delete;
    ~ScreenReaderWatch();

    // Starts a new look unless one is going: call when an announcement
    // is coming, so that its answer is ready by then.
    void look_soon();
    // Whether the screen reader is on: the answer of a look ended since
    // the last call, else of a new look waited for `limit` at most (not at
    // all where a look has gone on longer than that already), else the
    // last answer.
    bool on(std::chrono::milliseconds limit);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread looker_;
    unsigned long seen_ = 0;  // the look the last call answered with
};

}  // namespace nascora
