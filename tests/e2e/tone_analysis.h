// SPDX-License-Identifier: MIT
// What a recording of the program's audio output holds: the stretches of
// sound between silence, and for each its length and its pitch counted by
// zero crossings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nascora::e2e {

struct Sound {
    long first = 0;  // sample index of the first sounding sample
    long count = 0;  // samples from the first to the last sounding one
    double hz = 0;   // from the zero crossings; 0 with fewer than two
};

// Samples whose magnitude is at most this count as silence.
constexpr int kSilenceLevel = 64;

// Every stretch of samples above the silence level; any silent sample ends
// one (a real speaker tone has none inside).
std::vector<Sound> find_sounds(const std::vector<int16_t>& samples, int rate);

struct Verdict {
    bool right = false;
    std::string heard;  // what the recording holds
    // Right but for lasting longer: the program held the tone longer, its
    // delay having ended late (a busy machine), which says nothing of how
    // the window sounds a tone.
    bool held_longer = false;
};

// The beep the program must make: one sound, `hz` within 2 %, `ms` within
// 10 ms, with at least `before_ms` of silence before it and `after_ms`
// after it.
Verdict judge_beep(const std::vector<int16_t>& samples, int rate, int hz, int ms, int before_ms,
                   int after_ms);

}  // namespace nascora::e2e
