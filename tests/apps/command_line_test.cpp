// SPDX-License-Identifier: MIT
// The one command-line grammar of both programs, as each answers it: long
// options with "=" or apart or shortened, -h, --, --version, every refusal in one line
// with its value quoted, and --help or --version that cannot be written.
#include <gtest/gtest.h>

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
// opened by mistake would end with 255.
std::string command(const Program& program, const std::string& arguments) {
    std::string script = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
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
