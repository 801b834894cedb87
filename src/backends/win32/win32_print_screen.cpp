// SPDX-License-Identifier: MIT
#include "backends/win32/win32_print_screen.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "backends/desktop/pictures/pictures_folder.h"
#include "backends/desktop/pictures/screenshot.h"
#include "backends/desktop/window_title.h"
#include "backends/png/png.h"
#include "backends/windows_text/wide_text.h"
#include "platform/quoted.h"

namespace nascora::win32 {

namespace {

constexpr uint64_t kSaidMs = 2000;

std::string current_folder() {
    std::error_code error;
    // With an error code given, a failure ends in an empty folder name instead of an exception.
    std::u8string path = std::filesystem::current_path(error).u8string();
    return error ? std::string() : std::string(path.begin(), path.end());
}

}  // namespace

void PrintScreen::shown(const Page& page, const Palette& palette) {
    // Copies, so that save() can draw the page again later at the size it is given.
    page_ = page;
    palette_ = palette;
    have_page_ = true;
}

std::string PrintScreen::save(HWND window, Size size) {
    if (!have_page_ || size.w <= 0 || size.h <= 0) return {};
    std::string folder = pictures_folder(std::getenv);
    if (folder.empty()) folder = current_folder();
    std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_s(&when, &now);
    // Drawn afresh from the page, not read from the screen, so a note or another window over it is
    // not in the file.
    std::vector<uint32_t> picture = scaled_picture(page_, palette_, size);
    SavedFile file = save_new_file(folder, when, encode_rgb_png(size.w, size.h, picture));
    std::string path = as_windows_text(file.path);
    std::string said = file.saved
                           ? "picture saved as " + path
                           : "no picture saved: " + path + ": " + as_windows_text(file.error);
    // title_ is left as it is, for restore_title() to put back.
    SetWindowTextW(window, wide_text(std::string(kWindowName) + " - " + said).c_str());
    title_until_ = GetTickCount64() + kSaidMs;
    // Only the returned sentence gets the capital; the title has already taken the lower-case
    // words.
    said[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(said[0])));
    return said;
}

DWORD PrintScreen::wait_ms() const {
    // Zero means no message stands in the title. With title_until_ at 12000 and the clock at 10500
    // the wait is 1500; once overdue it is 0.
    if (!title_until_) return INFINITE;
    uint64_t now = GetTickCount64();
    return now >= title_until_ ? 0 : static_cast<DWORD>(title_until_ - now);
}

bool PrintScreen::restore_title(HWND window) {
    if (!title_until_ || GetTickCount64() < title_until_) return false;
    SetWindowTextW(window, title_.c_str());
    title_until_ = 0;
    return true;
}

void PrintScreen::set_title(HWND window, const std::string& title) {
    title_ = wide_text(title);
    // While a message stands only title_ changes, and restore_title() shows it later.
    if (!title_until_) SetWindowTextW(window, title_.c_str());
}

}  // namespace nascora::win32
