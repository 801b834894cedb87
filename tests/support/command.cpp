// SPDX-License-Identifier: MIT
#include "support/command.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

namespace nascora::testing {

// Runs shell commands and makes scratch directories for tests. Output is read until the pipe
// closes; standard error comes along only if the command itself redirects it.
CommandResult run_command(const std::string& command) {
    CommandResult result;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, got);
    int status = pclose(pipe);
    // Death by a signal gives -1, like a pipe that never opened.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string fresh_directory(const std::string& name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("nascora-" + name + "-" + std::to_string(::getpid()));
    // Process ids get reused, so an earlier run's files may still be here.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace nascora::testing
