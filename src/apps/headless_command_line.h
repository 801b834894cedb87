// SPDX-License-Identifier: MIT
// The headless program's command line: the script, the folder for the
// pictures, or a text to print instead of running.
#pragma once

#include <optional>
#include <string>

namespace nascora {

struct HeadlessCommandLine {
    enum class Action { run, help, version, refuse };
    Action action = Action::run;
    // One of the two is set for run: the script itself, or where to read it.
    std::optional<std::string> keys, keys_file;
    std::string out;
    // One line naming what is refused, ending with "try --help".
    std::string error;
};

// Reads the arguments after the program's name, left to right: the first
// --help (-h) or --version decides, and so does the first option or value
// that is refused. Each option may be given once.
HeadlessCommandLine read_headless_command_line(int argc, const char* const* argv);

// The text of --help and of --version, each ending with a newline.
std::string headless_usage();
std::string headless_version();

}  // namespace nascora
