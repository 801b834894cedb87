// SPDX-License-Identifier: MIT
#include "backends/win32/win32_error_boxes.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "backends/win32/win32_message_box.h"

namespace nascora::win32 {

namespace {

// Lines are few and short; a box left open must not stop the program's
// next write.
constexpr DWORD kPipeBytes = 1 << 16;

}  // namespace

ErrorBoxes::ErrorBoxes() {
    HANDLE read_end, write_end;
    if (!CreatePipe(&read_end, &write_end, nullptr, kPipeBytes)) return;
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(write_end), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(read_end);
        CloseHandle(write_end);
        return;
    }
    std::fflush(stderr);
    _dup2(fd, 2);
    _close(fd);
    SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(2)));
#ifndef _UCRT
    // A program started with no standard error has msvcrt's stream keep
    // the descriptor -2 for good (freopen refuses such a stream): it is
    // pointed at 2, the pipe.
    stderr->_file = 2;
#endif
    std::clearerr(stderr);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    shower_ = std::thread([this, read_end] { show_lines(read_end); });
}

ErrorBoxes::~ErrorBoxes() {
    if (!shower_.joinable()) return;
    // The last write end: the shower reads to the end and stops.
    std::fflush(stderr);
    _close(2);
    SetStdHandle(STD_ERROR_HANDLE, nullptr);
    shower_.join();
}

void ErrorBoxes::show_lines(void* pipe) {
    std::string pending;
    char bytes[4096];
    DWORD got;
    while (ReadFile(pipe, bytes, sizeof bytes, &got, nullptr) && got > 0) {
        pending.append(bytes, got);
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) show_message_box(line, MessageKind::error);
        }
    }
    if (!pending.empty()) show_message_box(pending, MessageKind::error);
    CloseHandle(pipe);
}

}  // namespace nascora::win32
