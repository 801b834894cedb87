// SPDX-License-Identifier: MIT
// Files written whole on Windows: a new file of our own beside the target,
// then moved over it in one step.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string_view>

#include "backends/png/whole_file.h"
#include "backends/windows_text/wide_text.h"

namespace nascora {

namespace {

// A file made new beside `path` (never an existing one, nor through a
// link); INVALID_HANDLE_VALUE with GetLastError() when none can be made.
HANDLE create_temporary(const std::string& path, std::wstring& temporary) {
    size_t slash = path.find_last_of("/\\");
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = wide_text(folder + "." + name + "." + std::to_string(GetCurrentProcessId()) +
                              "-" + std::to_string(serial++) + ".part");
        HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Every byte to `file`; 0, or the Windows error that stopped it.
DWORD write_bytes(HANDLE file, const std::vector<unsigned char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return GetLastError();
        if (written == 0) return ERROR_DISK_FULL;
        done += written;
    }
    return 0;
}

}  // namespace

int write_all(int fd, const std::vector<unsigned char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        unsigned chunk = static_cast<unsigned>(std::min<size_t>(bytes.size() - done, 1u << 30));
        int n = ::_write(fd, bytes.data() + done, chunk);
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

namespace {

// The file under its temporary name, then moved to `path`, over what is
// there when `replace`; 0 or the Windows error (nothing left behind).
DWORD write_then_move(const std::string& path, const std::vector<unsigned char>& bytes,
                      bool replace) {
    std::wstring temporary;
    HANDLE file = create_temporary(path, temporary);
    DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : write_bytes(file, bytes);
    if (file != INVALID_HANDLE_VALUE && !CloseHandle(file) && error == 0) error = GetLastError();
    if (error == 0 && !MoveFileExW(temporary.c_str(), wide_text(path).c_str(),
                                   replace ? MOVEFILE_REPLACE_EXISTING : 0))
        error = GetLastError();
    if (error != 0 && file != INVALID_HANDLE_VALUE) DeleteFileW(temporary.c_str());
    return error;
}

}  // namespace

bool write_whole_file(const std::string& path, const std::vector<unsigned char>& bytes,
                      std::string* why) {
    DWORD error = write_then_move(path, bytes, true);
    if (error == 0) return true;
    if (why) *why = windows_error_text(error);
    return false;
}

bool write_new_whole_file(const std::string& path, const std::vector<unsigned char>& bytes,
                          std::string* why, bool* exists) {
    DWORD error = write_then_move(path, bytes, false);
    if (exists) *exists = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
    if (error == 0) return true;
    if (why) *why = windows_error_text(error);
    return false;
}

void remove_leftover_parts(const std::string& folder,
                           const std::function<bool(std::string_view name)>& ours) {
    std::string prefix = folder.empty() ? std::string() : folder + "\\";
    WIN32_FIND_DATAW found;
    HANDLE listing = FindFirstFileW(wide_text(prefix + ".*.part").c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return;
    do {
        std::string file = utf8_text(found.cFileName);
        // ".NAME.PID-N.part"
        std::string_view rest(file);
        rest.remove_prefix(1);
        rest.remove_suffix(5);
        size_t dash = rest.rfind('-'), dot = rest.rfind('.', dash);
        if (dash == std::string_view::npos || dot == std::string_view::npos || dot == 0) continue;
        if (!ours(rest.substr(0, dot))) continue;
        DWORD pid = 0;
        for (char c : rest.substr(dot + 1, dash - dot - 1)) {
            if (c < '0' || c > '9') pid = 0;
            if (c < '0' || c > '9') break;
            pid = pid * 10 + static_cast<DWORD>(c - '0');
        }
        if (pid == 0 || pid == GetCurrentProcessId()) continue;
        // A process of that number may still be writing.
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
        if (process) {
            bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
            CloseHandle(process);
            if (running) continue;
        } else if (GetLastError() != ERROR_INVALID_PARAMETER) {
            continue;
        }
        DeleteFileW(wide_text(prefix + file).c_str());
    } while (FindNextFileW(listing, &found));
    FindClose(listing);
}

// Windows ends a console program on Ctrl+C through a handler thread of its
// own, not a signal that comes between two writes: nothing to do here.
void end_on_signals_leaving_no_part() {}

}  // namespace nascora
