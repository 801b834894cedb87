// SPDX-License-Identifier: MIT
#include "backends/sdl/sound/sound_without_home.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace nascora {

namespace {

bool is_folder(const char* path) {
    struct stat info {};
    return path && path[0] == '/' && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// The path through which this process reaches its descriptor `fd`.
std::string own_descriptor(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

std::string runtime_folder;

// The runtime folder and the files the library left in it.
void remove_runtime_folder() {
    if (DIR* listing = ::opendir(runtime_folder.c_str())) {
        while (const dirent* entry = ::readdir(listing))
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
        ::closedir(listing);
    }
    ::rmdir(runtime_folder.c_str());
}

}  // namespace

void keep_sound_out_of_missing_home() {
    const char* home = std::getenv("HOME");
    // Without HOME the library asks the user database, whose folder is real.
    if (!home || !*home || is_folder(home)) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    bool has_runtime = is_folder(runtime);
    // A server named needs no runtime folder to be found in.
    bool needs_runtime =
        !has_runtime && !std::getenv("PULSE_RUNTIME_PATH") && !std::getenv("PULSE_SERVER");
    bool needs_cookie = !std::getenv("PULSE_COOKIE");
    if (!needs_cookie && !needs_runtime) return;
    const char* temporary = std::getenv("TMPDIR");
    std::string base = has_runtime ? runtime : is_folder(temporary) ? temporary : "/tmp";
    std::string folder = base + "/nascora-sound.XXXXXX";
    if (!::mkdtemp(folder.data())) return;
    // The cookie made and at once removed, kept open: the library reaches it
    // through the descriptor, and no ending, however abrupt, leaves it
    // behind.
    if (needs_cookie) {
        std::string cookie = folder + "/cookie";
        int fd = ::open(cookie.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ::unlink(cookie.c_str());
        // overwrite 0: a setting of the user's wins.
        if (fd >= 0) ::setenv("PULSE_COOKIE", own_descriptor(fd).c_str(), 0);
    }
    // The runtime folder must be a real one (the library refuses a path
    // through a descriptor); removed at exit, as the library leaves its own
    // under /tmp.
    if (needs_runtime) {
        runtime_folder = folder;
        std::atexit(remove_runtime_folder);
        ::setenv("PULSE_RUNTIME_PATH", folder.c_str(), 0);
    } else {
        ::rmdir(folder.c_str());
    }
}

}  // namespace nascora
