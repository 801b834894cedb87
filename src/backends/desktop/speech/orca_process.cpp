// SPDX-License-Identifier: MIT
#include "backends/desktop/speech/orca_process.h"

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace nascora {

namespace {

// Processes are the folders of /proc with a number for a name; "self", "sys" and the dot entries
// drop out here.
bool all_digits(const char* name) {
    if (!*name) return false;
    for (const char* c = name; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    return true;
}

// A file that cannot be opened gives "", so a process that ends during the scan simply does not
// match.
std::string first_line(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// The real user id of a process, from its status file's "Uid:" line.
bool owned_by(const std::string& folder, uid_t user) {
    std::ifstream status(folder + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The line lists the real, effective, saved and file system ids in that order; the first
        // one read is the real id.
        if (line.rfind("Uid:", 0) != 0) continue;
        std::istringstream fields(line.substr(4));
        long real = -1;
        fields >> real;
        return real == static_cast<long>(user);
    }
    return false;
}

// Whether a process was started with `variable` ("NAME=value") among its
// environment's.
bool started_with(const std::string& folder, const std::string& variable) {
    std::ifstream environment(folder + "/environ", std::ios::binary);
    std::string entry;
    // Entries are separated by zero bytes and compared whole, so "DISPLAY=:1" does not match
    // "DISPLAY=:10".
    while (std::getline(environment, entry, '\0'))
        if (entry == variable) return true;
    return false;
}

}  // namespace

// An empty variable counts as unset. With neither set, the "" returned makes orca_runs accept any
// display.
std::string this_desktop() {
    if (const char* display = std::getenv("DISPLAY"); display && *display)
        return std::string("DISPLAY=") + display;
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland)
        return std::string("WAYLAND_DISPLAY=") + wayland;
    return "";
}

bool orca_runs(uid_t user, const std::string& desktop, const std::string& proc) {
    DIR* folder = opendir(proc.c_str());
    if (!folder) return false;
    bool found = false;
    while (const dirent* entry = readdir(folder)) {
        if (!all_digits(entry->d_name)) continue;
        std::string process = proc + "/" + entry->d_name;
        // The name is tested first, so status and environ are opened only for processes called
        // orca.
        if (first_line(process + "/comm") == "orca" && owned_by(process, user) &&
            (desktop.empty() || started_with(process, desktop))) {
            found = true;
            break;
        }
    }
    closedir(folder);
    return found;
}

}  // namespace nascora
