// SPDX-License-Identifier: MIT
// Every input the fuzz target ever failed on, and its seeds, run cleanly
// through the whole headless program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_input.h"
#include "script_reader_check.h"
#include "script_text.h"

namespace nascora::robustness {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> fuzz_inputs() {
    fs::path folder = fs::path(__FILE__).parent_path().parent_path() / "fuzz_regressions";
    std::vector<fs::path> inputs;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() != ".md")
            inputs.push_back(entry.path());
    return inputs;
}

TEST(FuzzRegressions, EveryInputRunsCleanly) {
    std::vector<fs::path> inputs = fuzz_inputs();
    ASSERT_GE(inputs.size(), 2u) << "the seeds are missing";
    for (const fs::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
        EXPECT_EQ(problem_of_bytes(bytes.data(), bytes.size()), "")
            << input.filename() << ": " << script_text(keys_from_bytes(bytes.data(), bytes.size()));
        EXPECT_EQ(script_reader_problem(bytes.data(), bytes.size()), "")
            << input.filename() << " as a script file";
    }
}

// The bytes reach keys of every kind: named keys, characters, control codes,
// any code after 240 and 241, groups between 242 and 243.
TEST(FuzzRegressions, BytesBecomeKeysOfEveryKind) {
    const uint8_t bytes[] = {0, 27, 108, 201, 203, 240, 200, 241, 13, 242, 6, 8, 243, 244, 241};
    KeyScript keys = keys_from_bytes(bytes, sizeof bytes);
    EXPECT_EQ(script_text(keys), "Enter*2 ! ~ <1:30> <200:0> <0:13> { Down Right } Home");
}

}  // namespace
}  // namespace nascora::robustness
