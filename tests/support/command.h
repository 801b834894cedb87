// SPDX-License-Identifier: MIT
// Running a program of the project and collecting what it printed.
#pragma once

#include <string>

namespace nascora::testing {

struct CommandResult {
    int exit_code = -1;
    std::string output;  // standard output, and standard error when asked for
};

// Runs `command` through the shell.
CommandResult run_command(const std::string& command);

// A fresh empty directory under the system's temporary directory.
std::string fresh_directory(const std::string& name);

}  // namespace nascora::testing
