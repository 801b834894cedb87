// SPDX-License-Identifier: MIT
// The window program's command line: what it reads, and what the program
// answers before any window opens.
#include "apps/window_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/command.h"

namespace nascora {
namespace {

using testing::run_command;

// Builds the argument list as main would get it, with the program's name at index 0, so the rows
// below list only what a user types. The vector comes by value, so the insertion leaves the row
// itself unchanged for the failure message.
WindowCommandLine read(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "nascora");
    // The array has no null pointer after its last entry, unlike main's argv, so the count alone
    // marks where the arguments end.
    return read_window_command_line(static_cast<int>(arguments.size()), arguments.data());
}

// Reading goes left to right and stops at the first help or version: "--fullscreen --version
// --bogus" gives version although "--bogus" alone is refused, and "--scale=2 -h --scale=0" gives
// help before the bad scale is reached. Without either, a repeated option is accepted and the
// later one holds, so "--scale 1 --scale 16" gives 16.
TEST(WindowCommandLine, ReadsTheOptionsAndTheFirstHelpOrVersionDecides) {
    using Action = WindowCommandLine::Action;
    using Speech = WindowOptions::Speech;
    struct Case {
        std::vector<const char*> arguments;
        Action action;
        bool full_screen;
        // 0 is expected when no --scale is given; it can't be typed, since the accepted values run
        // from 1 to 16.
        int scale;
        // The defaults from here on are what a line without these options must give. Rows are
        // filled by position, so a row that sets speech has to spell out settings and verbose
        // first.
        bool settings = true;
        bool verbose = false;
        Speech speech = Speech::desktop;
    } cases[] = {
        {{}, Action::run, false, 0},
        {{"--fullscreen"}, Action::run, true, 0},
        {{"--scale", "2"}, Action::run, false, 2},
        {{"--scale=3", "--fullscreen"}, Action::run, true, 3},
        {{"--scale", "1", "--scale", "16"}, Action::run, false, 16},
        {{"--fullscreen", "--fullscreen"}, Action::run, true, 0},
        {{"--scale=4", "--"}, Action::run, false, 4},
        {{"--no-settings", "--scale", "2"}, Action::run, false, 2, false, false},
        {{"--verbose", "--scale", "2"}, Action::run, false, 2, true, true},
        {{"--speak"}, Action::run, false, 0, true, false, Speech::on},
        {{"--no-speak", "--scale", "2"}, Action::run, false, 2, true, false, Speech::off},
        {{"--speak", "--no-speak"}, Action::run, false, 0, true, false, Speech::off},  // the last
                                                                                       // says
        {{"--no-speak", "--speak"}, Action::run, false, 0, true, false, Speech::on},
        {{"--help"}, Action::help, false, 0},
        {{"-h"}, Action::help, false, 0},
        {{"--fullscreen", "--version", "--bogus"}, Action::version, false, 0},
        {{"--help", "--version"}, Action::help, false, 0},
        {{"--scale=2", "-h", "--scale=0"}, Action::help, false, 0},
        // A long option shortened to a beginning that names it alone.
        {{"--full", "--sc", "3", "--no-se", "--verb", "--no-sp"},
         Action::run,
         true,
         3,
         false,
         true,
         Speech::off},
        {{"--sp", "--scale=2"}, Action::run, false, 2, true, false, Speech::on},
        {{"--vers"}, Action::version, false, 0},
        {{"--he", "--vers"}, Action::help, false, 0},
    };
    for (const Case& c : cases) {
        WindowCommandLine line = read(c.arguments);
        std::string shown = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(line.action, c.action) << shown;
        // For help and version only the action is compared. The other values in those rows are
        // fillers: the "--fullscreen --version" row says false for full_screen.
        if (c.action != Action::run) continue;
        EXPECT_EQ(line.options.full_screen, c.full_screen) << shown;
        EXPECT_EQ(line.options.scale, c.scale) << shown;
        EXPECT_EQ(line.settings, c.settings) << shown;
        EXPECT_EQ(line.options.verbose, c.verbose) << shown;
        EXPECT_EQ(line.options.speech, c.speech) << shown;
        EXPECT_EQ(line.options.icon, nullptr) << "the icon is the program's to add";
    }
}

// The first wrong argument decides, even with a help after it: "--scale 0 --help" is refused for
// the "0", and "--scale 2 --bogus --help" for "--bogus". Every refusal must also keep one shape,
// checked at the end of the loop.
TEST(WindowCommandLine, RefusesWithOneLineNamingWhatIsWrong) {
    struct Case {
        std::vector<const char*> arguments;
        // A part of the message, searched for anywhere in it, so a row may give just the quoted
        // value. The row "--scale=" "2" expects an empty quoted value: what follows the equals
        // sign is the value, even when empty, and the next argument is not taken instead.
        const char* named;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"-hx"}, "unknown option \"-hx\""},
        {{"--help=me"}, "--help takes no value, not \"--help=me\""},
        {{"--fullscreen=yes"}, "--fullscreen takes no value, not \"--fullscreen=yes\""},
        {{"picture"}, "unexpected argument \"picture\""},
        {{"-"}, "unexpected argument \"-\""},
        {{"--s"}, "option \"--s\" is ambiguous; possibilities: --speak --scale"},
        {{"--no-s=1"}, "option \"--no-s=1\" is ambiguous; possibilities: --no-settings --no-speak"},
        {{"--ve"}, "option \"--ve\" is ambiguous; possibilities: --version --verbose"},
        {{"--fullscreens"}, "unknown option \"--fullscreens\""},
        {{"--full=yes"}, "--fullscreen takes no value, not \"--full=yes\""},
        {{"--sc"}, "--scale needs a value"},
        {{"--", "--fullscreen"}, "unexpected argument \"--fullscreen\""},
        {{"--scale"}, "--scale needs a value"},
        {{"--scale", "0"}, "\"0\""},
        {{"--scale", "17"}, "\"17\""},
        {{"--scale", "-2"}, "\"-2\""},
        {{"--scale", "2x"}, "\"2x\""},
        {{"--scale", ""}, "\"\""},
        {{"--scale=", "2"}, "not \"\"; try"},
        {{"--scale", "99999999999"}, "\"99999999999\""},
        {{"--scale", "2", "--bogus", "--help"}, "\"--bogus\""},
        {{"--scale", "0", "--help"}, "\"0\""},
        {{"--no-settings=yes"}, "--no-settings takes no value, not \"--no-settings=yes\""},
        {{"--speak=yes"}, "--speak takes no value, not \"--speak=yes\""},
    };
    for (const Case& c : cases) {
        WindowCommandLine line = read(c.arguments);
        std::string shown = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(line.action, WindowCommandLine::Action::refuse) << shown;
        EXPECT_NE(line.error.find(c.named), std::string::npos) << shown << ": " << line.error;
        // rfind with position 0 can match only at the very start, so a result of 0 means the
        // message begins with the prefix.
        EXPECT_EQ(line.error.rfind("nascora: ", 0), 0u) << line.error;
        EXPECT_TRUE(line.error.ends_with("; try --help")) << line.error;
        // The message carries no line end of its own; the program's printed line, checked further
        // down, does end with one.
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
    }
}

// Without a display any attempt to open the window would end with the
// graphics error and code 255, so these show that none was made.
std::string without_display(const std::string& program, const std::string& arguments) {
    // The variables are removed for this one command only, and the test's own environment stays as
    // it was. The arguments are pasted in unquoted, so callers can add redirections to them.
    return "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + program + " " + arguments;
}

TEST(WindowProgram, HelpAndVersionPrintTheirTextAndOpenNoWindow) {
    testing::CommandResult version = run_command(without_display(NASCORA_BIN, "--version 2>&1"));
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.output, window_version());
    // The comparison above only shows that the program prints what window_version() returns; this
    // one fixes how that text begins. The list of texts for the help does the same for
    // window_usage().
    EXPECT_EQ(version.output.rfind("nascora " NASCORA_VERSION "\nCopyright (C) ", 0), 0u);

    testing::CommandResult help = run_command(without_display(NASCORA_BIN, "--help 2>&1"));
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.output, window_usage());
    for (const char* text :
         {"Usage: nascora", "--fullscreen", "--scale N", "--no-settings", "--verbose", "--speak",
          "--no-speak", "speech-dispatcher", "Alt+Enter", "F11", "PrtSc", "Ctrl+F5",
          "xdg-user-dir PICTURES", "share/doc/nascora/\n", "nascora(6)",
          "\n  1    the program ended", "\n  2    a bad command line",
          "\n  5    the display was lost", "\n  255  no window"})
        EXPECT_NE(help.output.find(text), std::string::npos) << text;
}

TEST(WindowProgram, ABadCommandLineExitsTwoWithOneLineBeforeAnyWindow) {
    struct Case {
        const char* arguments;
        // The whole output, line end included, compared exactly rather than searched for a part.
        const char* line;
    } cases[] = {
        {"--bogus", "nascora: unknown option \"--bogus\"; try --help\n"},
        {"--scale 0",
         "nascora: --scale takes a whole number from 1 to 16, not \"0\"; try --help\n"},
    };
    // The order of the redirections matters: standard error is first joined to the captured
    // output, and only then is standard output sent away. The other way round, both would be lost
    // and the output would be empty.
    for (const Case& c : cases) {
        // Standard output goes nowhere: only the error line may be printed.
        testing::CommandResult run = run_command(
            without_display(NASCORA_BIN, std::string(c.arguments) + " 2>&1 >/dev/null"));
        EXPECT_EQ(run.exit_code, 2) << c.arguments;
        EXPECT_EQ(run.output, c.line);
    }
}

TEST(HeadlessProgram, HelpPrintsItsUsageAndRunsNothing) {
    testing::CommandResult run = run_command(std::string(NASCORA_HEADLESS_BIN) + " --help 2>&1");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output.rfind("Usage: nascora-headless --keys SCRIPT --out DIR\n", 0), 0u)
        << run.output;
    // An exit code of 0 and the right first line would not rule out a run after the usage, so the
    // rest of the output is searched too.
    EXPECT_EQ(run.output.find("wait 000"), std::string::npos) << "the program did not run";
}

}  // namespace
}  // namespace nascora
