// SPDX-License-Identifier: MIT
// libFuzzer target: arbitrary bytes become keys for the whole headless
// program (see tests/robustness/fuzz_input.h), checked at every wait as the
// random-key test checks them; the same bytes are read as the text of a key
// script file (tests/robustness/script_reader_check.h). A broken invariant
// aborts with the problem and the key script; so does any crash the
// sanitizers catch. Each input
// that ever fails belongs in tests/fuzz_regressions/, which a normal test
// replays.
#include <cstdio>
#include <cstdlib>

#include "robustness/fuzz_input.h"
#include "robustness/script_reader_check.h"
#include "robustness/script_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nascora::robustness;
    std::string problem = script_reader_problem(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "nascora_fuzz: as a script file: %s\n", problem.c_str());
        std::abort();
    }
    problem = problem_of_bytes(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "nascora_fuzz: %s\nkeys: %s\n", problem.c_str(),
                     script_text(keys_from_bytes(data, size)).c_str());
        std::abort();
    }
    return 0;
}
