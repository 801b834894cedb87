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
