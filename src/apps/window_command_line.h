// SPDX-License-Identifier: MIT
// The window program's command line: how the window starts, or a text to
// print instead of starting at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backends/desktop/window_options.h"

namespace nascora {

// The largest --scale: 16 x 640 x 480 is already beyond any monitor.
inline constexpr int kLargestScale = 16;

struct WindowCommandLine {
    enum class Action {
        run,      // open the window with `options`
        help,     // print window_usage() and exit 0 (2 if it cannot be written)
        version,  // print window_version() and exit 0 (2 if it cannot be written)
        refuse,   // print `error` on standard error and exit 2
    };
    Action action = Action::run;
    WindowOptions options;
    // Whether the settings file is read and written (not with --no-settings).
    bool settings = true;
    // One line naming the option or value refused, ending with "try --help".
    std::string error;
};

// Reads the arguments after the program's name, left to right: the first
// --help (-h) or --version decides, and so does the first option or value
// that is refused. Given twice, --scale counts as the last one.
WindowCommandLine read_window_command_line(int argc, const char* const* argv);

// For help, version and refusal: prints the text (the refusal on standard
// error) and gives the exit code. Nothing for run.
std::optional<int> answer_without_window(const WindowCommandLine& line);

// The text of --help and of --version, each ending with a newline.
std::string window_usage();
// An argument that asks for the help in this system's own way ("/?" on
// Windows); none elsewhere.
bool system_help_argument(std::string_view argument);
std::string window_version();

}  // namespace nascora
