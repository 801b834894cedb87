// SPDX-License-Identifier: MIT
#include "backends/win32/win32_message_box.h"

#include <windows.h>

#include "backends/windows_text/wide_text.h"

namespace nascora::win32 {

void show_message_box(const std::string& text, MessageKind kind) {
    UINT icon = kind == MessageKind::error ? MB_ICONERROR : MB_ICONINFORMATION;
    // The wide string is a temporary that lives until the call returns, which is only after the
    // box has been closed.
    MessageBoxW(nullptr, wide_text(text).c_str(), L"Nascora", MB_OK | icon | MB_SETFOREGROUND);
}

}  // namespace nascora::win32
