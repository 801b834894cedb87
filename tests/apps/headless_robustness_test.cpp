// SPDX-License-Identifier: MIT
// nascora-headless against hostile and unlucky use: a full disk, links in
// the picture folder, huge repeats, scripts longer than a command line,
// and command lines that are wrong in every way.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/command.h"

namespace nascora {
namespace {

namespace fs = std::filesystem;
using testing::fresh_directory;
using testing::run_command;

std::string headless(const std::string& arguments) {
    return std::string(NASCORA_HEADLESS_BIN) + " " + arguments;
}

std::string text_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small tmpfs fills after a few pictures: the run stops at the first one
// that does not fit, says which and why in one line, leaves no part of it,
// and ends with the code of its own, 4.
TEST(HeadlessRobustness, AFullDiskStopsTheRunWithItsOwnCodeAndNoPartialPicture) {
    if (run_command("unshare -m true 2>/dev/null").exit_code != 0)
        GTEST_SKIP() << "no mount namespaces here (unshare -m)";
    std::string work = fresh_directory("full_disk");
    std::string disk = work + "/disk";
    fs::create_directories(disk);
    std::string keys = "Enter Down Right*3 Down Right*30";
    // What the full disk holds is copied out before its namespace goes.
    testing::CommandResult run = run_command(
        "unshare -m sh -c 'mount -t tmpfs -o size=40k tmpfs " + disk + " && " + "\"$0\" --keys \"" +
        keys + "\" --out " + disk + " >" + work + "/stdout 2>" + work + "/stderr; echo $?; cp -a " +
        disk + " " + work + "/kept' " + NASCORA_HEADLESS_BIN + " 2>&1");
    std::string stdout_text = text_of(work + "/stdout"), stderr_text = text_of(work + "/stderr");
    ASSERT_EQ(run.output, "4\n") << stderr_text;
    // Every picture printed as written is there, whole, with its texts;
    // nothing else is, but for the picture of the wait whose texts did not
    // fit.
    int written = 0;
    for (size_t at = 0; (at = stdout_text.find("wait ", at)) != std::string::npos; at += 5) {
        std::string name = work + "/kept/" + stdout_text.substr(at + 5, 3);
        EXPECT_TRUE(text_of(name + ".png").ends_with("IEND\xae\x42\x60\x82"))
            << "picture " << written << " whole";
        EXPECT_TRUE(fs::is_regular_file(name + ".txt")) << "texts " << written;
        ++written;
    }
    EXPECT_GT(written, 0);
    char failed[16];
    std::snprintf(failed, sizeof failed, "%03d.", written);
    bool texts_failed = stderr_text.find(std::string(failed) + "txt") != std::string::npos;
    EXPECT_EQ(std::distance(fs::directory_iterator(work + "/kept"), fs::directory_iterator()),
              2 * written + (texts_failed ? 1 : 0))
        << "no partial file";
    EXPECT_EQ(stderr_text, "nascora-headless: cannot write \"" + disk + "/" + failed +
                               (texts_failed ? "txt" : "png") + "\": No space left on device\n");
    EXPECT_EQ(stdout_text.find("exit"), std::string::npos) << stdout_text;
}

// A folder that cannot be made ends the run the same way, before it starts.
TEST(HeadlessRobustness, AFolderThatCannotBeMadeEndsWithTheSameCode) {
    testing::CommandResult run = run_command(headless("--keys Esc --out /dev/null/pictures 2>&1"));
    EXPECT_EQ(run.exit_code, 4);
    EXPECT_EQ(run.output,
              "nascora-headless: cannot create \"/dev/null/pictures\": Not a directory\n");
}

// Output that cannot be written ends the run at once with the code of an
// output failure and one line on standard error: lines of the events lost
// on a full device, a picture over the file-size limit (the kernel's
// SIGXFSZ would otherwise end the program mid-write, leaving part of it).
TEST(HeadlessRobustness, OutputThatCannotBeWrittenEndsTheRunWithCodeFour) {
    struct Case {
        std::string name, limits, redirection, said;
        std::vector<std::string> files;  // what the folder holds afterwards
    } cases[] = {
        {"stdout_full",
         "",
         ">/dev/full",
         "nascora-headless: cannot write to standard output: No space left on device\n",
         {"000.png", "000.txt"}},
        {"file_size",
         "ulimit -f 8; ",
         ">/dev/null",
         "nascora-headless: cannot write \"OUT/000.png\": File too large\n",
         {}},
    };
    for (const Case& c : cases) {
        std::string out = fresh_directory(c.name);
        testing::CommandResult run =
            run_command("bash -c '" + c.limits + "\"$0\" --keys \"Enter Enter Esc\" --out " + out +
                        " 2>&1 " + c.redirection + "; echo $?' " + NASCORA_HEADLESS_BIN + " 2>&1");
        std::string said = c.said;
        if (size_t at = said.find("OUT"); at != std::string::npos) said.replace(at, 3, out);
        EXPECT_EQ(run.output, said + "4\n") << c.name;
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(out))
            files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.files) << c.name << ": no part of a file, nothing past the loss";
    }
}

// A session of 1,200 key waits: its files list in the order of the waits,
// by plain ls (in the C and a UTF-8 locale) as by ls -v.
TEST(HeadlessRobustness, PastAThousandWaitsTheFilesListInOrder) {
    std::string out = fresh_directory("long_session");
    testing::CommandResult run = run_command(headless("--keys 'Enter Right*1199' --out " + out));
    ASSERT_EQ(run.exit_code, 3) << run.output.substr(run.output.size() - 200);
    std::string waited;
    for (size_t at = 0; (at = run.output.find("wait ", at)) != std::string::npos; at += 5) {
        size_t end = run.output.find('\n', at);
        waited += run.output.substr(at + 5, end - at - 5) + ".png\n";
    }
    ASSERT_EQ(std::count(waited.begin(), waited.end(), '\n'), 1201);
    EXPECT_NE(waited.find("999.png\nz1000.png\n"), std::string::npos);
    for (const char* listing : {"LC_ALL=C ls", "LC_ALL=C.UTF-8 ls", "LC_ALL=C ls -v"}) {
        testing::CommandResult listed =
            run_command("cd " + out + " && " + listing + " -1 | grep -v '^final' | grep 'png$'");
        EXPECT_EQ(listed.output, waited) << listing;
    }
}

// A link named like a picture or its texts is replaced by the file; whatever it
// pointed to, inside the folder or out of it, stays as it was.
TEST(HeadlessRobustness, ALinkNamedLikeAPictureIsReplacedNeverFollowed) {
    std::string work = fresh_directory("link");
    std::string out = work + "/out";
    fs::create_directories(out);
    { std::ofstream(work + "/precious") << "keep me"; }
    fs::create_symlink(work + "/precious", out + "/000.png");
    fs::create_symlink(work + "/nowhere", out + "/final.png");
    fs::create_symlink(work + "/precious", out + "/000.txt");
    testing::CommandResult run = run_command(headless("--keys Esc --out " + out));
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(text_of(work + "/precious"), "keep me");
    EXPECT_FALSE(fs::exists(work + "/nowhere"));
    for (const char* name : {"000.png", "final.png"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out + "/" + name))) << name;
        EXPECT_EQ(text_of(out + "/" + name).substr(1, 3), "PNG") << name;
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out + "/000.txt")));
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 4)
        << "no temporary file left";
}

// Two hundred repeats of a million keys each, 2.8 KB of script: typed out as
// the program asks, in a small address space. The run is cut short once it
// has told of fifty key waits (its output closed, it ends as on any lost
// output, code 4 and one line), still going, its pictures coming; a script
// spelled out at once would end it first with an allocation failure.
TEST(HeadlessRobustness, HugeRepeatsRunInFlatMemory) {
    std::string out = fresh_directory("repeats");
    std::string keys = "Enter Down";
    for (int i = 0; i < 200; ++i) keys += " Right*1000000";
#ifdef __SANITIZE_ADDRESS__
    const std::string limit;  // the sanitizer's shadow memory takes terabytes of addresses
#else
    const std::string limit = "ulimit -v 300000; ";
#endif
    testing::CommandResult run =
        run_command("{ " + limit + headless("--keys \"" + keys + "\" --out " + out) + " 2>" + out +
                    "/stderr; echo $? >" + out + "/code; } | head -n 50 >" + out + "/stdout");
    EXPECT_EQ(text_of(out + "/code"), "4\n") << "ended by its closed output, not by itself";
    std::string events = text_of(out + "/stdout");
    EXPECT_EQ(events.rfind("wait 000\nwait 001\nwait 002\n", 0), 0u) << events.substr(0, 200);
    EXPECT_EQ(events.find("out of keys"), std::string::npos);
    EXPECT_EQ(text_of(out + "/stderr"),
              "nascora-headless: cannot write to standard output: Broken pipe\n");
}

// A run killed in a write leaves at most its hidden part; the next run into
// the folder removes those of its own names whose writer is gone, and leaves
// a part a running process still writes and files of other names. Ended by
// SIGTERM, SIGINT or SIGHUP at any moment, a run leaves no part at all.
TEST(HeadlessRobustness, NoPartOfAPictureOutlivesTheRunThatWroteIt) {
    std::string out = fresh_directory("parts");
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    std::string dead = std::to_string(gone), alive = std::to_string(getpid());
    const std::vector<std::string> removed = {
        "."
        "000.png." +
            dead + "-0.part",
        ".z1000.txt." + dead + "-3.part", ".final.png." + dead + "-7.part"};
    const std::vector<std::string> kept = {".001.png." + alive + "-0.part",
                                           ".notes.txt." + dead + "-0.part",
                                           "000.png." + dead + "-0.part"};
    for (const auto& name : removed) std::ofstream(out + "/" + name) << "part";
    for (const auto& name : kept) std::ofstream(out + "/" + name) << "part";
    ASSERT_EQ(run_command(headless("--keys Esc --out " + out)).exit_code, 1);
    for (const auto& name : removed) EXPECT_FALSE(fs::exists(out + "/" + name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(out + "/" + name)) << name;

    // Signals at moments spread over a run that writes all the time.
    const char* signals[] = {"TERM", "INT", "HUP"};
    for (int round = 0; round < 12; ++round) {
        std::string folder = out + "/run" + std::to_string(round);
        std::string delay = std::to_string(0.01 * round);
        // Job control, so that the background run takes SIGINT too.
        run_command("bash -c 'set -m; " +
                    headless("--keys \"Enter Down Right*3000\" --out " + folder) +
                    " >/dev/null & sleep " + delay + "; kill -" + signals[round % 3] +
                    " $!; wait' 2>/dev/null");
        if (!fs::exists(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_FALSE(entry.path().filename().string().ends_with(".part"))
                << entry.path() << " after SIG" << signals[round % 3];
    }
}

// A script far longer than one argument may be (128 KiB), in a file and
// on standard input: the same run as the short script it spells.
TEST(HeadlessRobustness, AScriptFileOfAnyLengthAndAnyWhitespaceRunsAsTheSameScript) {
    std::string work = fresh_directory("keys_file");
    std::string script = "Enter";
    while (script.size() < 200 * 1024) script += " \t\r\n\v\f";
    script += "Down\nRight*3\r\n{ Up\tDown }\n\nEnd Enter Space\n";
    { std::ofstream(work + "/keys.txt", std::ios::binary) << script; }
    testing::CommandResult expected = run_command(headless(
        "--keys 'Enter Down Right*3 { Up Down } End Enter Space' --out " + work + "/short"));
    ASSERT_EQ(expected.exit_code, 1) << expected.output;
    testing::CommandResult from_file =
        run_command(headless("--keys-file " + work + "/keys.txt --out " + work + "/file"));
    EXPECT_EQ(from_file.exit_code, 1);
    EXPECT_EQ(from_file.output, expected.output);
    testing::CommandResult from_stdin = run_command(
        "cat " + work + "/keys.txt | " + headless("--keys-file - --out " + work + "/stdin"));
    EXPECT_EQ(from_stdin.exit_code, 1);
    EXPECT_EQ(from_stdin.output, expected.output);
    EXPECT_EQ(text_of(work + "/file/final.png"), text_of(work + "/short/final.png"));
}

// Key files as Windows writes them: UTF-8 with a mark, UTF-16 either way
// round with its mark; each runs as the plain file does. A key unknown in
// UTF-16 is named in UTF-8.
TEST(HeadlessRobustness, KeyFilesWithAMarkRunAsTheirText) {
    using namespace std::string_literals;
    std::string work = fresh_directory("marked_keys");
    auto utf16 = [](const std::string& ascii, bool little) {
        std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char c : ascii) out += little ? std::string{c, '\0'} : std::string{'\0', c};
        return out;
    };
    const std::string script = "Enter Down Right*3\r\nEnd Enter Space\r\n";
    struct Case {
        const char* form;
        std::string bytes;
    } cases[] = {
        {"plain", script},
        {"utf8-mark", "\xEF\xBB\xBF" + script},
        {"utf16-le", utf16(script, true)},
        {"utf16-be", utf16(script, false)},
    };
    testing::CommandResult expected;
    for (const Case& c : cases) {
        std::string file = work + "/" + c.form + ".txt";
        { std::ofstream(file, std::ios::binary) << c.bytes; }
        testing::CommandResult run = run_command(
            headless("--keys-file " + file + " --out " + work + "/" + c.form) + " 2>&1");
        if (c.form == std::string("plain")) expected = run;
        EXPECT_EQ(run.exit_code, 1) << c.form << ": " << run.output;
        EXPECT_EQ(run.output, expected.output) << c.form;
    }
    {
        std::ofstream(work + "/unknown.txt", std::ios::binary) << utf16(
            "Enter B\xe4"
            "d",
            true);
    }
    testing::CommandResult unknown = run_command(
        headless("--keys-file " + work + "/unknown.txt --out " + work + "/u") + " 2>&1");
    EXPECT_EQ(unknown.exit_code, 2);
    EXPECT_NE(unknown.output.find("unknown key \"B\\xc3\\xa4d\""), std::string::npos)
        << unknown.output;
}

// A script longer than memory holds is refused as such, before the
// program starts, not with an abort.
TEST(HeadlessRobustness, AScriptTooLongForMemoryIsRefused) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's shadow memory takes terabytes of addresses";
#endif
    std::string work = fresh_directory("long_script");
    {
        std::ofstream file(work + "/keys.txt");
        file << "Esc";
        for (int i = 0; i < 3'000'000; ++i) file << " Up";
    }
    testing::CommandResult run =
        run_command("ulimit -v 100000; " +
                    headless("--keys-file " + work + "/keys.txt --out " + work + "/out") + " 2>&1");
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.output, "nascora-headless: the script is too long to hold in memory\n");
}

// --help lists every exit code.
TEST(HeadlessRobustness, HelpListsEveryExitCode) {
    testing::CommandResult run = run_command(headless("--help"));
    EXPECT_EQ(run.exit_code, 0);
    for (const char* code : {"\n  1    the program ended", "\n  2    a bad command line",
                             "\n  3    out of keys", "\n  4    output could not be written"})
        EXPECT_NE(run.output.find(code), std::string::npos) << code;
}

// Every bad command line is refused before the program starts, with exit
// code 2 and one line that names what is wrong, control characters escaped.
TEST(HeadlessRobustness, BadCommandLinesAreNamedInOneLine) {
    std::string work = fresh_directory("bad_lines");
    { std::ofstream(work + "/bad.txt") << "Enter\nDown Bogus\n"; }
    struct Case {
        std::string arguments;
        std::string named;
    } cases[] = {
        {"--bogus", "unknown option \"--bogus\""},
        {"-x --keys Esc --out " + work, "unknown option \"-x\""},
        {"--keys Esc --out " + work + " stray", "unexpected argument \"stray\""},
        {"--keys", "--keys needs a value"},
        {"--keys Esc", "give --out"},
        {"--out " + work, "give --keys or --keys-file"},
        {"--keys Esc --keys-file - --out " + work, "--keys and --keys-file together"},
        {"--keys Esc --keys Enter --out " + work, "--keys given twice"},
        {"--keys=Esc --out " + work + " --out=" + work, "--out given twice"},
        {"--keys Esc --out ''", "--out needs a folder, not \"\""},
        {"--keys Esc --out=", "--out needs a folder, not \"\""},
        {"--keys Esc -- --out " + work, "unexpected argument \"--out\""},
        {"--keys=Esc --out", "--out needs a value"},
        {"--help=all", "--help takes no value, not \"--help=all\""},
        {"--keys Right*1000000001 --out " + work, "\"Right*1000000001\""},
        {"--keys $'Up\\e[2J\\nDown' --out " + work, "unknown key \"Up\\x1b[2J\""},
        {"--keys $'--\\e]0;x\\a' --out " + work, "unknown key \"--\\x1b]0;x\\x07\""},
        {"$'--out\\n' " + work, "unknown option \"--out\\n\""},
        {"--keys-file " + work + "/missing --out " + work,
         "cannot read \"" + work + "/missing\": No such file or directory"},
        {"--keys-file " + work + " --out " + work, "Is a directory"},
        {"--keys-file " + work + "/bad.txt --out " + work,
         "in \"" + work + "/bad.txt\": unknown key \"Bogus\""},
        {"--keys-file /dev/zero --out " + work, "a token longer than 64 bytes"},
        {"--keys-file - --out " + work + " <&-",
         "cannot read the script from standard input: it is closed"},
    };
    for (const Case& c : cases) {
        testing::CommandResult run =
            run_command("bash -c \"" + headless(c.arguments) + "\" 2>&1 </dev/null");
        EXPECT_EQ(run.exit_code, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << c.arguments << ": " << run.output;
        EXPECT_EQ(run.output.rfind("nascora-headless: ", 0), 0u) << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace nascora
