// SPDX-License-Identifier: MIT
// The window program's messages as a user sees them: one line each, naming
// the cause, any value quoted with its control characters escaped.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "support/command.h"

namespace nascora {
namespace {

using testing::run_command;

// A display no X server can answer: a socket path (as Xlib reads a name
// that begins with "/") in a folder of the test's own, never made; no
// display number, which some server of the machine may hold.
std::string unreachable_display() {
    char folder[] = "/tmp/nascora-display-XXXXXX";
    if (!mkdtemp(folder)) return {};
    rmdir(folder);
    return std::string(folder) + "/none:0";
}

// The display tried is named quoted, any control in its name escaped, so
// that a name cannot send the terminal an escape sequence.
TEST(WindowMessages, ADisplayThatCannotBeReachedIsNamedQuotedAsSuch) {
    std::string display = unreachable_display();
    ASSERT_FALSE(display.empty());
    struct Case {
        std::string environment;  // for bash
        std::string said;         // how the line begins
    } cases[] = {
        {"DISPLAY=" + display, "nascora: cannot open a window on DISPLAY=\"" + display +
                                   "\": that display cannot be reached; check that its server "
                                   "is running and that you may use it\n"},
        {"DISPLAY=$'\\e]0;evil\\x07" + display + "'",
         "nascora: cannot open a window on DISPLAY=\"\\x1b]0;evil\\x07" + display + "\": "},
        {"SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=$'w\\e[2J'",
         "nascora: cannot open a window on WAYLAND_DISPLAY=\"w\\x1b[2J\": "},
    };
    for (const Case& c : cases) {
        // (Under the sanitizers, the leak checker would add what the system's
        // D-Bus library keeps.)
        testing::CommandResult run = run_command(
            "bash -c \"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
            "ASAN_OPTIONS=detect_leaks=0 " +
            c.environment + " " + NASCORA_BIN + "\" 2>&1 >/dev/null");
        EXPECT_EQ(run.exit_code, 255) << c.environment;
        EXPECT_EQ(run.output.rfind(c.said, 0), 0u) << c.environment << ": " << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
    }
}

TEST(WindowMessages, BadValuesAreQuotedWithTheirControlsEscaped) {
    struct Case {
        const char* arguments;
        const char* said;
    } cases[] = {
        {"--scale $'2\\n--fullscreen'",
         "nascora: --scale takes a whole number from 1 to 16, not \"2\\n--fullscreen\"; try "
         "--help\n"},
        {"--scale=$'\\e[2J\\e[31m'",
         "nascora: --scale takes a whole number from 1 to 16, not \"\\x1b[2J\\x1b[31m\"; try "
         "--help\n"},
        {"$'--\\e]0;title\\a'", "nascora: unknown option \"--\\x1b]0;title\\x07\"; try --help\n"},
        {"$'it\\\"s'", "nascora: unexpected argument \"it\\\"s\"; try --help\n"},
    };
    for (const Case& c : cases) {
        testing::CommandResult run =
            run_command(std::string("bash -c \"") + NASCORA_BIN + " " + c.arguments + "\" 2>&1");
        EXPECT_EQ(run.exit_code, 2) << c.arguments;
        EXPECT_EQ(run.output, c.said) << c.arguments;
    }
}

}  // namespace
}  // namespace nascora
