// SPDX-License-Identifier: MIT
// Whether a recording holds speech: a voice sounds in many stretches
// (words and sentences, quieter between them) at a pitch that keeps
// changing, where a beep is one stretch at one pitch and silence is none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nascora::e2e {

struct SpeechVerdict {
    bool speech = false;
    std::string heard;  // what the recording holds
};

// At least `least_ms` of sound, in three stretches or more, its pitch
// (counted by zero crossings, window by window) varying by more than a
// fifth between the lowest and the highest tenth of the windows.
SpeechVerdict judge_speech(const std::vector<int16_t>& samples, int rate, int least_ms);

}  // namespace nascora::e2e
