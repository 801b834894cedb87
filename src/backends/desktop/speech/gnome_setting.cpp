// SPDX-License-Identifier: MIT
#include "backends/desktop/speech/gnome_setting.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

extern char** environ;

namespace nascora {

namespace {

using Clock = std::chrono::steady_clock;

// The first line `argv` prints within the time, if it exits 0.
std::optional<std::string> first_line_of(const char* const* argv, Clock::time_point until) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The tool starts with no signal blocked, whatever the calling thread
    // blocks.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // and with a broken pipe ending it, as usual, where the program lets
    // that signal pass.
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipe_signal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    int failed = posix_spawnp(&child, argv[0], &actions, &attributes,
                              const_cast<char* const*>(argv), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (failed != 0) {
        ::close(out[0]);
        return {};
    }
    std::string text;
    bool ended = false;
    while (!ended) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) break;
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[256];
        ssize_t n = read(out[0], chunk, sizeof chunk);
        if (n <= 0) {
            ended = n == 0;
            if (n < 0) break;
        } else if (text.size() < 4096) {
            text.append(chunk, static_cast<size_t>(n));
        }
    }
    ::close(out[0]);
    int status = 0;
    if (!ended) kill(child, SIGKILL);
    waitpid(child, &status, 0);
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return text.substr(0, text.find('\n'));
}

}  // namespace

std::optional<bool> gnome_setting_says(int limit_ms) {
    // GSettings makes its cache folder under the home folder: a HOME that
    // is not there is not made for it, and nothing is asked.
    if (const char* home = std::getenv("HOME"); home && *home) {
        struct stat folder;
        if (stat(home, &folder) != 0 || !S_ISDIR(folder.st_mode)) return {};
    }
    const char* argv[] = {"gsettings", "get", "org.gnome.desktop.a11y.applications",
                          "screen-reader-enabled", nullptr};
    std::optional<std::string> line =
        first_line_of(argv, Clock::now() + std::chrono::milliseconds(limit_ms));
    if (!line) return {};
    if (*line == "true") return true;
    if (*line == "false") return false;
    return {};
}

}  // namespace nascora
