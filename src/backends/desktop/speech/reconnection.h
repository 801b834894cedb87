// SPDX-License-Identifier: MIT
// When the window's voice may try its speech server again after a try
// failed: at once the first time, then after pauses that double from
// kFirstPause up to kLongestPause, so that a server that is gone costs
// little and one that comes back is heard again within that bound. Pure:
// told the time by its caller.
#pragma once

#include <algorithm>
#include <chrono>

namespace nascora {

class Reconnection {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kFirstPause{250};
    static constexpr std::chrono::milliseconds kLongestPause{4000};

    bool may_try(Clock::time_point now) const { return now >= next_try_; }
    Clock::time_point next_try() const { return next_try_; }
    void succeeded() {
        pause_ = {};
        next_try_ = {};
        reported_ = false;
    }
    // A try failed at `now`; true the first time since the last success,
    // when the failure is worth a word.
    bool failed(Clock::time_point now) {
        pause_ = pause_ == std::chrono::milliseconds{} ? kFirstPause
                                                       : std::min(pause_ * 2, kLongestPause);
        next_try_ = now + pause_;
        bool first = !reported_;
        reported_ = true;
        return first;
    }

private:
    std::chrono::milliseconds pause_{};
    Clock::time_point next_try_{};
    bool reported_ = false;
};

}  // namespace nascora
