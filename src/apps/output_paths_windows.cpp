// SPDX-License-Identifier: MIT
#include <stdlib.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "apps/output_paths.h"
#include "backends/windows_text/error_lines.h"
#include "backends/windows_text/wide_text.h"
#include "platform/quoted.h"

namespace nascora {

namespace {

// Handles output paths by Windows' rules: either slash separates, and failures are worded from
// Windows error codes. Folders are made from the deepest up, going to the parent only when Windows
// reports the path as not found.
bool separator(char c) {
    return c == '\\' || c == '/';
}

// A drive that is not there ("R:\OUT" with no R:) is named as such, as
// Windows' own programs name it, rather than by the path's error.
bool drive_missing(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') return false;
    // The drive's root needs its backslash: "R:\OUT" is asked about as "R:\".
    std::wstring root = wide_text(path.substr(0, 2) + "\\");
    return GetDriveTypeW(root.c_str()) == DRIVE_NO_ROOT_DIR;
}

}  // namespace

std::string quoted_path(std::string_view path) {
    return in_windows_quotes(path);
}

std::string path_in(const std::string& folder, const std::string& name) {
    // Without a folder the name stays relative; a backslash in front would put it in the drive's
    // root.
    if (folder.empty()) return name;
    return separator(folder.back()) ? folder + name : folder + "\\" + name;
}

std::string make_folders(const std::string& folder) {
    if (drive_missing(folder)) return windows_error_text(ERROR_INVALID_DRIVE);
    std::wstring path = wide_text(folder);
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    if (path.empty() || (path.size() == 2 && path[1] == L':')) return {};  // a root
    if (CreateDirectoryW(path.c_str(), nullptr)) return {};
    DWORD error = GetLastError();
    size_t parent = path.find_last_of(L"\\/");
    // For A\B\C with only A there, this call makes A\B and then C is tried again. A separator at
    // position 0 has no parent to make.
    if (error == ERROR_PATH_NOT_FOUND && parent != std::wstring::npos && parent > 0) {
        std::string above = make_folders(utf8_text(path.substr(0, parent)));
        if (!above.empty()) return above;
        if (CreateDirectoryW(path.c_str(), nullptr)) return {};
        error = GetLastError();
    }
    // The name may belong to a file, which is still an error; only a folder counts as made.
    if (error == ERROR_ALREADY_EXISTS) {
        DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return {};
    }
    return windows_error_text(error);
}

std::string why_not_opened() {
    // open_read_only clears _doserrno first, so 0 here means that Windows gave no reason and errno
    // has to serve.
    unsigned long code = _doserrno;
    if (code != 0) return windows_error_text(code);
    return std::strerror(errno);
}

void print_error_line(const std::string& line) {
    tell_user(line);
}

}  // namespace nascora
