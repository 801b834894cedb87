// SPDX-License-Identifier: MIT
// e2e_tone_check FILE RATE
//
// FILE holds signed 16-bit little-endian mono samples at RATE a second, as
// SDL's disk audio driver writes them for the program's device. Exit 0 when
// it holds one beep of 4000 Hz lasting 100 ms and at least 20 ms of
// silence after it (the device opens when the beep comes, so the recording
// starts before it by a block or less, or with it on a busy machine; a
// start cut off would show in the length); 3 when it holds such a beep but
// for lasting longer (the program held it longer); 1 with what it holds
// otherwise; 2 when it cannot be read.
#include <cstdio>
#include <cstdlib>

#include "images.h"
#include "tone_analysis.h"

int main(int argc, char** argv) {
    using namespace nascora::e2e;
    if (argc != 3 || std::atoi(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: e2e_tone_check FILE RATE\n");
        return 2;
    }
    std::string why;
    auto bytes = read_file(argv[1], why);
    if (!bytes) {
        std::fprintf(stderr, "e2e_tone_check: %s\n", why.c_str());
        return 2;
    }
    std::vector<int16_t> samples(bytes->size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>((*bytes)[2 * i] | (*bytes)[2 * i + 1] << 8);
    Verdict verdict = judge_beep(samples, std::atoi(argv[2]), 4000, 100, 0, 20);
    std::printf("%s\n", verdict.heard.c_str());
    return verdict.right ? 0 : verdict.held_longer ? 3 : 1;
}
