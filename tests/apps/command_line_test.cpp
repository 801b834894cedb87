// SPDX-License-Identifier: MIT
// The one command-line grammar of both programs, as each answers it: long
// options with "=" or apart or shortened, -h, --, --version, every refusal in one line
// with its value quoted, and --help or --version that cannot be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/command.h"

namespace nascora {
namespace {

using testing::run_command;

struct Program {
    const char* name;
    const char* path;
};

// `arguments` as bash reads them, without a display, so that a window that
// opened by mistake would end with 255, and with SIGPIPE as a program
// normally starts, whatever the test's runner ignores.
std::string command(const Program& program, const std::string& arguments) {
    std::string script =
        std::string("env --default-signal=PIPE -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
        program.path + " " + arguments + " </dev/null";
    std::string quoted = "'";
    for (char c : script) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return "bash -c " + quoted + "'";
}

// What --version says after its first line, as GNU's programs say it.
const std::string kVersionTail =
    "Copyright (C) 2026 Nascora team\n"
    "License MIT: <https://spdx.org/licenses/MIT.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

TEST(CommandLine, BothProgramsReadOneGrammar) {
    struct Case {
        std::string arguments;  // for bash; standard error joins standard output
        int code;
        std::string said;  // what the output begins with, after the program's name
    } cases[] = {
        {"--version 2>&1", 0, " " NASCORA_VERSION "\n" + kVersionTail},
        {"--version --bogus 2>&1", 0, " " NASCORA_VERSION "\n" + kVersionTail},
        {"--vers 2>&1", 0, " " NASCORA_VERSION "\n" + kVersionTail},
        {"-h 2>&1", 0, "Usage: "},
        {"--help --version 2>&1", 0, "Usage: "},
        {"--he --version 2>&1", 0, "Usage: "},
        {"--versions 2>&1", 2, ": unknown option \"--versions\"; try --help\n"},
        {"--h=1 2>&1", 2, ": --help takes no value, not \"--h=1\"; try --help\n"},
        {"--=1 2>&1", 2, ": unknown option \"--=1\"; try --help\n"},
        {"-h 2>&1 >/dev/full", 2, ": cannot write to standard output: No space left on device\n"},
        {"--version 2>&1 >/dev/full", 2,
         ": cannot write to standard output: No space left on device\n"},
        {"--bogus=1 --help 2>&1", 2, ": unknown option \"--bogus=1\"; try --help\n"},
        {"--help=all 2>&1", 2, ": --help takes no value, not \"--help=all\"; try --help\n"},
        {"-x 2>&1", 2, ": unknown option \"-x\"; try --help\n"},
        {"-hh 2>&1", 2, ": unknown option \"-hh\"; try --help\n"},
        {"--Help 2>&1", 2, ": unknown option \"--Help\"; try --help\n"},
        {"- 2>&1", 2, ": unexpected argument \"-\"; try --help\n"},
        {"-- --help 2>&1", 2, ": unexpected argument \"--help\"; try --help\n"},
        {"$'\\e[2J' 2>&1", 2, ": unexpected argument \"\\x1b[2J\"; try --help\n"},
        {"$'--\\x9b\\n' 2>&1", 2, ": unknown option \"--\\x9b\\n\"; try --help\n"},
        {"$'--x\"y' 2>&1", 2, ": unknown option \"--x\\\"y\"; try --help\n"},
    };
    const Program programs[] = {{"nascora", NASCORA_BIN},
                                {"nascora-headless", NASCORA_HEADLESS_BIN}};
    for (const Program& program : programs) {
        for (const Case& c : cases) {
            testing::CommandResult run = run_command(command(program, c.arguments));
            std::string shown = std::string(program.name) + " " + c.arguments;
            EXPECT_EQ(run.exit_code, c.code) << shown << ": " << run.output;
            if (c.said == "Usage: ") {
                EXPECT_EQ(run.output.rfind("Usage: " + std::string(program.name) + " ", 0), 0u)
                    << shown << ": " << run.output;
            } else {
                EXPECT_EQ(run.output, program.name + c.said) << shown;
            }
        }
    }
}

// A pipe whose reader is gone is a write error like a full disk: each
// program ends with the code its output's loss has and says so on the other
// stream, never killed by SIGPIPE; a message that cannot reach standard
// error changes nothing. PIPE is the write end of a pipe whose read end is
// closed before the program starts, so no reader ever exists.
TEST(CommandLine, AClosedPipeIsAWriteErrorLikeAnyOther) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ::close(ends[0]);
    std::string pipe_end = std::to_string(ends[1]);
    std::string out = testing::fresh_directory("closed_pipe");
    struct Case {
        const char* program;
        std::string arguments;  // PIPE: the closed pipe's descriptor
        int code;
        std::string said;  // standard output with standard error
    } cases[] = {
        {NASCORA_BIN, "--help 2>&1 >&PIPE", 2,
         "nascora: cannot write to standard output: Broken pipe\n"},
        {NASCORA_BIN, "--version 2>&1 >&PIPE", 2,
         "nascora: cannot write to standard output: Broken pipe\n"},
        {NASCORA_BIN, "--bogus 2>&PIPE", 2, ""},
        // No display: the window's line is lost, the console's line is not.
        {NASCORA_BIN, "2>&PIPE", 255, "BGI Error: Graphics not initialized (use 'initgraph')\n"},
        {NASCORA_BIN, "2>&1 >&PIPE", 255,
         "nascora: cannot open a window: there is no display (neither DISPLAY nor "
         "WAYLAND_DISPLAY is set); start Nascora from a desktop session\n"},
        {NASCORA_HEADLESS_BIN, "--help 2>&1 >&PIPE", 2,
         "nascora-headless: cannot write to standard output: Broken pipe\n"},
        {NASCORA_HEADLESS_BIN, "--version 2>&1 >&PIPE", 2,
         "nascora-headless: cannot write to standard output: Broken pipe\n"},
        {NASCORA_HEADLESS_BIN, "--keys Bogus --out OUT 2>&PIPE", 2, ""},
        {NASCORA_HEADLESS_BIN, "--keys Esc --out OUT 2>&1 >&PIPE", 4,
         "nascora-headless: cannot write to standard output: Broken pipe\n"},
        {NASCORA_HEADLESS_BIN, "--keys Esc --out OUT 2>&PIPE", 1, "wait 000\nexit 1\n"},
    };
    for (const Case& c : cases) {
        std::string arguments = c.arguments;
        for (size_t at; (at = arguments.find("PIPE")) != std::string::npos;)
            arguments.replace(at, 4, pipe_end);
        if (size_t at = arguments.find("OUT"); at != std::string::npos)
            arguments.replace(at, 3, out);
        testing::CommandResult run = run_command(command({"", c.program}, arguments));
        EXPECT_EQ(run.exit_code, c.code) << c.program << " " << c.arguments << ": " << run.output;
        EXPECT_EQ(run.output, c.said) << c.program << " " << c.arguments;
    }
    ::close(ends[1]);
}

// Options take their values either way, and each program reads the same
// values from both spellings.
TEST(CommandLine, AValueAttachedOrApartIsTheSame) {
    std::string out = testing::fresh_directory("spellings");
    testing::CommandResult apart =
        run_command(std::string(NASCORA_HEADLESS_BIN) + " --keys Esc --out " + out + "/a");
    testing::CommandResult attached =
        run_command(std::string(NASCORA_HEADLESS_BIN) + " --keys=Esc --out=" + out + "/b");
    testing::CommandResult ended = run_command("echo Esc | " + std::string(NASCORA_HEADLESS_BIN) +
                                               " --keys-file=- --out " + out + "/c --");
    for (const testing::CommandResult* run : {&apart, &attached, &ended}) {
        EXPECT_EQ(run->exit_code, 1);
        EXPECT_EQ(run->output, "wait 000\nexit 1\n");
    }
    EXPECT_EQ(run_command("cmp " + out + "/a/final.png " + out + "/b/final.png").exit_code, 0);
}

}  // namespace
}  // namespace nascora
