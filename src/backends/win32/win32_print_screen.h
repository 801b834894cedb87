// SPDX-License-Identifier: MIT
// PrtSc in the Win32 window: the picture as the window shows it goes into
// a new PNG file in the user's Pictures folder (or the current folder), and
// the window's title says for two seconds where it went.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "backends/desktop/window_geometry.h"
#include "platform/page.h"

namespace nascora::win32 {

class PrintScreen {
public:
    // The page the window shows now.
    void shown(const Page& page, const Palette& palette);
    // Saves the page last shown at `size`; the title of `window` says where
    // it went. Gives the same words as a sentence, for a note where the
    // title is hidden; nothing before a page has been shown.
    std::string save(HWND window, Size size);
    // How long a wait for messages may last before the title is to be put
    // back (INFINITE when it need not be).
    DWORD wait_ms() const;
    // Puts the title back once its two seconds are over; true when it did.
    bool restore_title(HWND window);
    // The window's own title (the screen's), shown now unless the title
    // says where a picture went, and once that is over.
    void set_title(HWND window, const std::string& title);

private:
    Page page_{};
    Palette palette_{};
    bool have_page_ = false;
    uint64_t title_until_ = 0;  // GetTickCount64
    std::wstring title_ = L"Nascora";
};

}  // namespace nascora::win32
