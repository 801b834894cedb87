// libFuzzer target: arbitrary bytes become keys for the whole headless
// program (see tests/robustness/fuzz_input.h), checked at every wait as the
// random-key test checks them. A broken invariant aborts with the problem
// and the key script; so does any crash the sanitizers catch. Each input
// that ever fails belongs in tests/fuzz_regressions/, which a normal test
// replays.
#include <cstdio>
#include <cstdlib>

#include "robustness/fuzz_input.h"
#include "robustness/script_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nascora::robustness;
    std::string problem = problem_of_bytes(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "nascora_fuzz: %s\nkeys: %s\n", problem.c_str(),
                     script_text(keys_from_bytes(data, size)).c_str());
        std::abort();
    }
    return 0;
}
