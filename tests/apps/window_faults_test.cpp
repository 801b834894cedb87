// SPDX-License-Identifier: MIT
// The window program against faults around it, each on an X server of its
// own: the server killed under the window, a file-size limit at PrtSc.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/command.h"

namespace nascora {
namespace {

using testing::fresh_directory;
using testing::run_command;

std::string text_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool have_x_tools() {
    return run_command("command -v Xvfb && command -v xdotool").exit_code == 0;
}

// Runs the window on a server of its own under `limits` (shell commands
// before it starts) and does `action` to it; the run's files stay in `work`.
void run_on_own_display(const std::string& work, const std::string& action,
                        const std::string& limits = "") {
    std::string program = std::string(NASCORA_BIN);
    testing::CommandResult run =
        run_command(std::string("bash '") + NASCORA_TEST_SOURCE_DIR + "/apps/on_own_display.sh' " +
                    work + " " + action + " env HOME=" + work + "/home XDG_CONFIG_HOME=" + work +
                    "/home/.config " + "XDG_STATE_HOME=" + work + "/home/.local/state " +
                    "XDG_PICTURES_DIR=" + work + "/pictures ASAN_OPTIONS=detect_leaks=0 bash -c '" +
                    limits + "exec \"$0\"' " + program + " 2>&1");
    ASSERT_EQ(run.exit_code, 0) << run.output;
}

// Whenever the server goes, drawing or reading keys: the code of its own and
// one line of the program's own naming the display, not Xlib's words.
TEST(WindowFaults, ALostDisplayEndsWithItsOwnCodeAndOneLineNamingIt) {
    if (!have_x_tools()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    for (const char* action : {"kill-server", "kill-server-in-flood"}) {
        std::string work = fresh_directory(std::string("lost_display_") + action);
        run_on_own_display(work, action);
        std::string display = text_of(work + "/display");
        display = std::string(":").append(display.substr(0, display.find('\n')));
        EXPECT_EQ(text_of(work + "/code"), "5\n") << action;
        EXPECT_EQ(text_of(work + "/program.stderr"),
                  "nascora: lost the display DISPLAY=\"" + display +
                      "\": its server ended or the connection to it broke\n")
            << action;
        EXPECT_EQ(text_of(work + "/program.stdout"), "") << action;
    }
}

// The server killed at any moment of the start: while SDL connects, while
// the OpenGL window is made (where Mesa's GLX would crash on the answers
// the dead connection never gave), as the window first shows. Either the
// display was never reached (255, its line and the old library's line) or
// it was lost (5 and its line, the last on standard error: a library on
// another thread may have spoken of the display first); never a crash, never
// silence. The moment is only aimed at: how far the start got on this
// machine decides which of the two it is.
TEST(WindowFaults, TheDisplayKilledDuringTheStartEndsWithALineNeverACrash) {
    if (!have_x_tools()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    for (int ms : {5, 15, 30, 60}) {
        SCOPED_TRACE(std::to_string(ms) + " ms after the start");
        std::string work = fresh_directory("start_lost_display_" + std::to_string(ms));
        run_on_own_display(work, "kill-server-at-" + std::to_string(ms));
        std::string display = text_of(work + "/display");
        display = std::string(":").append(display.substr(0, display.find('\n')));
        std::string code = text_of(work + "/code");
        std::string said = text_of(work + "/program.stderr");
        std::string printed = text_of(work + "/program.stdout");
        if (code == "255\n") {
            EXPECT_EQ(said, "nascora: cannot open a window on DISPLAY=\"" + display +
                                "\": that display cannot be reached; check that its server is "
                                "running and that you may use it\n");
            EXPECT_EQ(printed, "BGI Error: Graphics not initialized (use 'initgraph')\n");
            continue;
        }
        ASSERT_EQ(code, "5\n") << said;
        std::string lost = "nascora: lost the display DISPLAY=\"" + display +
                           "\": its server ended or the connection to it broke\n";
        EXPECT_TRUE(said.ends_with(lost)) << said;
        EXPECT_EQ(said.find("nascora: "), said.size() - lost.size()) << "one line of its own";
        EXPECT_EQ(printed, "");
    }
}

// A pictures folder's name is any bytes: in the title, Latin-1 and an
// escape sequence are escaped, UTF-8 letters kept, and the picture is saved
// there all the same.
TEST(WindowFaults, APicturesFolderOfAnyBytesIsNamedEscapedInTheTitle) {
    if (!have_x_tools()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    std::string work = fresh_directory("odd_pictures_folder");
    const std::string odd = work + "/pictures/caf\xe9 \x1b[31m\xc3\xa4";
    std::filesystem::create_directories(odd);
    run_on_own_display(work, "print-screen",
                       "export XDG_PICTURES_DIR=\"$XDG_PICTURES_DIR/$(printf \"caf\\351 "
                       "\\033[31m\\303\\244\")\"; ");
    std::string title = text_of(work + "/title");
    std::string shown =
        "Nascora - picture saved as " + work + "/pictures/caf\\xe9 \\x1b[31m\xc3\xa4/nascora-";
    EXPECT_EQ(title.rfind(shown, 0), 0u) << title;
    EXPECT_FALSE(std::filesystem::is_empty(odd));
}

// Under `ulimit -f` the picture does not fit: the write fails as any write
// does, the title says so, nothing of the picture is left, and the session
// goes on (SIGTERM then ends it with 1, not the kernel with SIGXFSZ).
TEST(WindowFaults, APictureOverTheFileSizeLimitIsNotSavedAndTheSessionGoesOn) {
    if (!have_x_tools()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    std::string work = fresh_directory("window_file_size");
    std::filesystem::create_directories(work + "/pictures");
    run_on_own_display(work, "print-screen", "ulimit -f 8; ");
    std::string title = text_of(work + "/title");
    EXPECT_EQ(title.rfind("Nascora - no picture saved: " + work + "/pictures/nascora-", 0), 0u)
        << title;
    EXPECT_TRUE(title.ends_with(".png: File too large\n")) << title;
    EXPECT_TRUE(std::filesystem::is_empty(work + "/pictures")) << "no part of a picture";
    EXPECT_EQ(text_of(work + "/code"), "1\n");
}

}  // namespace
}  // namespace nascora
