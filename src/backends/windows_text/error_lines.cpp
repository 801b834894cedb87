// SPDX-License-Identifier: MIT
#include "backends/windows_text/error_lines.h"

#include <io.h>
#include <windows.h>

#include <cstdio>

#include "backends/windows_text/wide_text.h"

namespace nascora {

namespace {

// The console behind standard error, or null when it is a file, a pipe or
// nothing.
HANDLE error_console() {
    std::fflush(stderr);
    auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr)));
    DWORD mode;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return nullptr;
    return handle;
}

}  // namespace

void tell_user(const std::string& line) {
    if (HANDLE console = error_console()) {
        std::wstring text = wide_text(line + "\r\n");
        DWORD written;
        WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace nascora
