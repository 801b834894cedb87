// SPDX-License-Identifier: MIT
#include "tone_analysis.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace nascora::e2e {

namespace {

// Cuts a recording into stretches of samples louder than kSilenceLevel, measures the length and
// pitch of each, and judges whether the whole is the one expected beep. judge_beep calls
// find_sounds, which tests samples with sounding and hands each finished stretch to pitch.
// Positions and lengths stay in samples until they are compared or printed; rate turns them into
// time, so it must be above zero.
bool sounding(int16_t sample) {
    return std::abs(static_cast<int>(sample)) > kSilenceLevel;
}

// Pitch by zero crossings: each period crosses zero twice; the time from
// the first crossing to the last spans (crossings - 1) half periods.
double pitch(const std::vector<int16_t>& samples, long first, long count, int rate) {
    long crossings = 0, first_crossing = -1, last_crossing = -1;
    for (long i = first + 1; i < first + count; ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) {
            if (first_crossing < 0) first_crossing = i;
            last_crossing = i;
            ++crossings;
        }
    // With a single crossing the first and the last are the same sample, and the division below
    // would be by zero seconds.
    if (crossings < 2) return 0;
    double seconds = static_cast<double>(last_crossing - first_crossing) / rate;
    // At 48000 samples a second, 799 crossings 6 samples apart span 4788 samples, or 0.09975 s;
    // the 798 half periods are 399 periods, which gives 4000 Hz.
    return (crossings - 1) / 2.0 / seconds;
}

std::string ms_text(long samples, int rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", samples * 1000.0 / rate);
    return text;
}

}  // namespace

std::vector<Sound> find_sounds(const std::vector<int16_t>& samples, int rate) {
    std::vector<Sound> sounds;
    const long n = static_cast<long>(samples.size());
    for (long i = 0; i < n;) {
        if (!sounding(samples[i])) {
            ++i;
            continue;
        }
        long start = i;
        while (i < n && sounding(samples[i])) ++i;
        sounds.push_back({start, i - start, pitch(samples, start, i - start, rate)});
    }
    return sounds;
}

Verdict judge_beep(const std::vector<int16_t>& samples, int rate, int hz, int ms, int before_ms,
                   int after_ms) {
    std::vector<Sound> sounds = find_sounds(samples, rate);
    if (sounds.size() != 1) {
        std::string found = std::to_string(sounds.size()) + " sounds instead of one";
        for (size_t i = 0; i < sounds.size() && i < 5; ++i)
            found += "; at " + ms_text(sounds[i].first, rate) + " lasting " +
                     ms_text(sounds[i].count, rate);
        return {false, found};
    }
    const Sound& beep = sounds.front();
    const long quiet_before = static_cast<long>(before_ms) * rate / 1000;
    const long quiet_after = static_cast<long>(after_ms) * rate / 1000;
    const long after = static_cast<long>(samples.size()) - beep.first - beep.count;
    char text[200];
    std::snprintf(text, sizeof text,
                  "a sound of %.1f Hz lasting %s, %s of silence before, %s after", beep.hz,
                  ms_text(beep.count, rate).c_str(), ms_text(beep.first, rate).c_str(),
                  ms_text(after, rate).c_str());
    double length_ms = beep.count * 1000.0 / rate;
    // Length is kept out of rest so that a beep wrong only by being too long can be told apart:
    // asked for 100 ms, 90 to 110 ms is right, and 115 ms sets held_longer.
    bool rest =
        std::fabs(beep.hz - hz) <= 0.02 * hz && beep.first >= quiet_before && after >= quiet_after;
    bool right = rest && std::fabs(length_ms - ms) <= 10.0;
    return {right, text, rest && length_ms > ms + 10.0};
}

}  // namespace nascora::e2e
