// SPDX-License-Identifier: MIT
#include "speech_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nascora::e2e {

namespace {

constexpr int kWindowMs = 20;
// A window sounds when its mean square is above this level's square.
constexpr double kSoundingLevel = 300;

}  // namespace

SpeechVerdict judge_speech(const std::vector<int16_t>& samples, int rate, int least_ms) {
    // Samples in a window: 320 at 16000 a second. A rate below 50 gives 0, which skips the loop
    // and ends in no speech.
    size_t window = static_cast<size_t>(rate) * kWindowMs / 1000;
    std::vector<double> crossings;  // per sounding window
    int stretches = 0;
    bool sounding = false;
    // Windows do not overlap, and a last one that is not full is left out.
    for (size_t start = 0; window > 0 && start + window <= samples.size(); start += window) {
        double energy = 0;
        int crossed = 0;
        for (size_t i = start; i < start + window; ++i) {
            energy += static_cast<double>(samples[i]) * samples[i];
            // Zero counts as positive, and a change of sign between two windows is not counted.
            if (i > start && (samples[i - 1] < 0) != (samples[i] < 0)) ++crossed;
        }
        bool now = std::sqrt(energy / static_cast<double>(window)) > kSoundingLevel;
        // Only the step from quiet to sounding starts a stretch.
        if (now && !sounding) ++stretches;
        sounding = now;
        if (now) crossings.push_back(crossed);
    }
    int sound_ms = static_cast<int>(crossings.size()) * kWindowMs;
    double low = 0, high = 0;
    if (!crossings.empty()) {
        std::sort(crossings.begin(), crossings.end());
        // Taking the values a tenth in from either end keeps a few odd windows from deciding: of
        // 50, those at 5 and 45.
        low = crossings[crossings.size() / 10];
        high = crossings[crossings.size() * 9 / 10];
    }
    SpeechVerdict verdict;
    // A steady 440 Hz tone crosses about 17 or 18 times a window, and 18 is not above 17 * 1.2 =
    // 20.4.
    verdict.speech = sound_ms >= least_ms && stretches >= 3 && high > low * 1.2;
    char text[160];
    std::snprintf(text, sizeof text,
                  "%d ms of sound in %d stretches, %.0f to %.0f zero crossings a window", sound_ms,
                  stretches, low, high);
    verdict.heard = text;
    return verdict;
}

}  // namespace nascora::e2e
