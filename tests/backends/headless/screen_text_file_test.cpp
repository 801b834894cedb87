// SPDX-License-Identifier: MIT
// The headless program's texts beside its pictures: a plain transcript of a
// whole session, checked line for line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/command.h"
#include "support/text_diff.h"

namespace nascora {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path source_dir() {
    return fs::path(__FILE__).parent_path();
}

// The session the test command runs under valgrind, from the script itself.
std::string session_keys() {
    std::string script = read_text(source_dir() / "../../../tools/dev.sh");
    const std::string start = "\nSESSION_KEYS=\"";
    size_t from = script.find(start);
    EXPECT_NE(from, std::string::npos) << "no SESSION_KEYS in tools/dev.sh";
    if (from == std::string::npos) return "";
    from += start.size();
    return script.substr(from, script.find('"', from) - from);
}

// Every NNN.txt and final.txt of a run, in order, each under a line with
// its name.
std::string transcript(const std::string& out) {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(out))
        if (e.path().extension() == ".txt") names.insert(e.path().filename().string());
    std::string text;
    for (const std::string& name : names)
        text += "== " + name + "\n" + read_text(fs::path(out) / name);
    return text;
}

TEST(HeadlessTexts, AWholeSessionWritesTheTranscriptBesideItsPictures) {
    std::string out = testing::fresh_directory("session_texts");
    testing::CommandResult run = testing::run_command(
        std::string(NASCORA_HEADLESS_BIN) + " --keys '" + session_keys() + "' --out " + out);
    ASSERT_EQ(run.exit_code, 1) << run.output;
    for (const fs::directory_entry& e : fs::directory_iterator(out)) {
        if (e.path().extension() != ".png") continue;
        fs::path beside = e.path();
        EXPECT_TRUE(fs::exists(beside.replace_extension(".txt"))) << e.path();
    }
    // The lines that differ, not the two whole transcripts.
    std::string difference =
        testing::line_difference(read_text(source_dir() / "session_texts.txt"), transcript(out));
    EXPECT_TRUE(difference.empty()) << "the transcript of " << out
                                    << " differs from session_texts.txt (-) in these lines (+):\n"
                                    << difference;
}

}  // namespace
}  // namespace nascora
