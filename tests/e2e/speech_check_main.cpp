// SPDX-License-Identifier: MIT
// e2e_speech_check FILE RATE LEAST_MS
//
// FILE holds signed 16-bit little-endian mono samples at RATE a second,
// recorded from a sound server's sink. Exit 0 when it holds speech, at
// least LEAST_MS of it; 1 with what it holds otherwise; 2 when it cannot be
// read.
#include <cstdio>
#include <cstdlib>

#include "images.h"
#include "speech_analysis.h"

int main(int argc, char** argv) {
    using namespace nascora::e2e;
    if (argc != 4 || std::atoi(argv[2]) <= 0 || std::atoi(argv[3]) <= 0) {
        std::fprintf(stderr, "usage: e2e_speech_check FILE RATE LEAST_MS\n");
        return 2;
    }
    std::string why;
    auto bytes = read_file(argv[1], why);
    if (!bytes) {
        std::fprintf(stderr, "e2e_speech_check: %s\n", why.c_str());
        return 2;
    }
    std::vector<int16_t> samples(bytes->size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>((*bytes)[2 * i] | (*bytes)[2 * i + 1] << 8);
    SpeechVerdict verdict = judge_speech(samples, std::atoi(argv[2]), std::atoi(argv[3]));
    std::printf("%s\n", verdict.heard.c_str());
    return verdict.speech ? 0 : 1;
}
