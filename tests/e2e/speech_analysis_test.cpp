// SPDX-License-Identifier: MIT
// The speech check of the recordings: a voice passes, a beep, a steady
// tone, a murmur and silence do not.
#include "speech_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace nascora::e2e {
namespace {

constexpr int kRate = 16000;

// `ms` of a sine of `hz` at `level`, or silence for 0 Hz.
void add(std::vector<int16_t>& samples, int hz, int ms, double level = 8000) {
    long n = static_cast<long>(kRate) * ms / 1000;
    for (long i = 0; i < n; ++i)
        samples.push_back(hz ? static_cast<int16_t>(level * std::sin(2 * M_PI * hz * i / kRate))
                             : 0);
}

// Words of changing pitch with pauses between, as a voice says them.
std::vector<int16_t> words(int count, double level = 8000) {
    std::vector<int16_t> samples;
    add(samples, 0, 200);
    for (int w = 0; w < count; ++w) {
        add(samples, 140 + 60 * (w % 4), 150, level);
        add(samples, 900 + 700 * (w % 3), 60, level / 2);
        add(samples, 0, 120);
    }
    return samples;
}

TEST(E2eSpeech, AVoiceIsHeardAndBeepsTonesMurmursAndSilenceAreNot) {
    std::vector<int16_t> silence, beep, tone;
    add(silence, 0, 2000);
    add(beep, 0, 200);
    add(beep, 4000, 100);
    add(beep, 0, 200);
    add(tone, 440, 2000);
    struct Case {
        const char* what;
        std::vector<int16_t> samples;
        bool speech;
    } cases[] = {
        {"eight words", words(8), true},
        {"silence", silence, false},
        {"a beep", beep, false},
        {"a steady tone", tone, false},
        {"two words, too little", words(2), false},
        {"a murmur under the level", words(8, 200), false},
    };
    for (const Case& c : cases) {
        SpeechVerdict verdict = judge_speech(c.samples, kRate, 500);
        EXPECT_EQ(verdict.speech, c.speech) << c.what << ": " << verdict.heard;
    }
}

}  // namespace
}  // namespace nascora::e2e
