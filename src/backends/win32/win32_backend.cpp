// SPDX-License-Identifier: MIT
// The window's thread: Windows' messages become PC keys handed to the
// program's thread; pictures go to the window, tones to the speaker's
// thread.
#include "backends/win32/win32_backend.h"

#include <windows.h>

#include <mutex>
#include <vector>

#include "backends/desktop/window_title.h"
#include "backends/screen_text/screen_reading.h"
#include "backends/win32/win32_keymap.h"
#include "backends/win32/win32_print_screen.h"
#include "backends/win32/win32_speaker.h"
#include "backends/win32/win32_window.h"

namespace nascora {

namespace {

constexpr UINT_PTR kPointerTimer = 1;
constexpr UINT kPointerRestMs = 2000;

bool held(int virtual_key) {
    return GetKeyState(virtual_key) & 0x8000;
}

win32::KeyPress press_of(WPARAM wparam, LPARAM lparam) {
    win32::KeyPress press{static_cast<unsigned>(wparam), win32::scan_of(lparam),
                          win32::extended_of(lparam)};
    press.ctrl = held(VK_CONTROL);
    // Bit 29 of a WM_SYSKEYDOWN: Alt is down.
    press.alt = held(VK_MENU) || ((lparam >> 29) & 1);
    press.shift = held(VK_SHIFT);
    press.windows = held(VK_LWIN) || held(VK_RWIN);
    press.num_lock = GetKeyState(VK_NUMLOCK) & 1;
    return press;
}

class Win32Display : public Display {
public:
    explicit Win32Display(const WindowOptions& options) : options_(options) {
        wake_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    }
    ~Win32Display() override {
        close();
        CloseHandle(wake_);
    }

    bool open(std::string& why) override;
    void close() override;
    void show(const Page& page, const Palette& palette) override;
    void pump(DisplayLink& link) override;
    void wake() override { SetEvent(wake_); }
    void tone(int hz) override { speaker_.tone(hz); }
    void program_waits(const ScreenReading* reading, bool keys_behind) override;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    // A key press: the window's own (full screen, PrtSc), or the program's.
    void key_down(WPARAM wparam, LPARAM lparam);
    void typed_unit(wchar_t unit);
    // The program takes no mouse: the pointer hides in full screen, and in
    // the window once it has rested over the picture for two seconds;
    // moving it brings it back.
    void pointer_moved(LPARAM lparam);
    void pointer_rested();
    void pointer_hides_now();
    // The title names the screen the program last waited on.
    void retitle();
    // How the window stands, told to the settings when it changed: after a
    // move or a resize ends, and after full screen is toggled.
    void tell_settled_place();
    void save_picture() {
        window_.note(print_screen_.save(window_.handle(), window_.picture_size()));
    }

    WindowOptions options_;
    HANDLE wake_ = nullptr;
    win32::Window window_;
    win32::Speaker speaker_;
    win32::PrintScreen print_screen_;
    bool open_ = false;
    // What one pump heard.
    std::vector<pc_keys::Key> typed_;
    wchar_t high_surrogate_ = 0;
    bool closed_ = false;
    LPARAM pointer_at_ = -1;
    bool pointer_resting_ = false;
    // Handed over by the program's thread.
    std::mutex screen_mutex_;
    std::string screen_name_;
    bool screen_renamed_ = false;
    WindowPlace place_told_;
};

bool Win32Display::open(std::string& why) {
    if (open_) return true;
    closed_ = false;
    if (!window_.open(options_, &Win32Display::procedure, this, why)) return false;
    open_ = true;
    return true;
}

void Win32Display::close() {
    if (!open_) return;
    if (options_.left) *options_.left = window_.place();
    speaker_.close();
    window_.close();
    open_ = false;
}

void Win32Display::show(const Page& page, const Palette& palette) {
    print_screen_.shown(page, palette);
    window_.show(page, palette);
    // The speaker's thread once the first picture is up.
    speaker_.open_in_background();
}

void Win32Display::pump(DisplayLink& link) {
    MsgWaitForMultipleObjectsEx(1, &wake_, print_screen_.wait_ms(), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    // Every message already there, so that keys that came together reach
    // the link together.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    retitle();
    if (print_screen_.restore_title(window_.handle())) window_.note_over();
    if (!typed_.empty()) link.keys_typed(typed_);
    typed_.clear();
    if (closed_) link.window_closed();
}

void Win32Display::program_waits(const ScreenReading* reading, bool) {
    if (!reading) return;
    {
        std::lock_guard lock(screen_mutex_);
        if (screen_name_ == reading->screen) return;
        screen_name_ = reading->screen;
        screen_renamed_ = true;
    }
    wake();
}

void Win32Display::retitle() {
    std::string title;
    {
        std::lock_guard lock(screen_mutex_);
        if (!screen_renamed_) return;
        screen_renamed_ = false;
        title = window_title(screen_name_);
    }
    print_screen_.set_title(window_.handle(), title);
}

void Win32Display::tell_settled_place() {
    if (!options_.settled) return;
    WindowPlace place = window_.place();
    if (place == place_told_) return;
    place_told_ = place;
    options_.settled(place);
}

LRESULT CALLBACK Win32Display::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<Win32Display*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wparam, lparam);
    return self->handle(message, wparam, lparam);
}

LRESULT Win32Display::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    HWND window = window_.handle();
    switch (message) {
        case WM_CLOSE:
            closed_ = true;
            return 0;
        case WM_PAINT:
            window_.paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the painting covers every pixel
        case WM_SIZE:
            window_.resized();
            // Maximised or back; a drag's steps are told once it ends.
            if (wparam == SIZE_MAXIMIZED) tell_settled_place();
            return 0;
        case WM_EXITSIZEMOVE:
            tell_settled_place();
            return 0;
        case WM_DPICHANGED: {
            // Moved to a monitor of another density: the size Windows suggests.
            const RECT& area = *reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window, nullptr, area.left, area.top, area.right - area.left,
                         area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_MOUSEMOVE:
            pointer_moved(lparam);
            return 0;
        case WM_TIMER:
            if (wparam == kPointerTimer) pointer_rested();
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lparam) == HTCLIENT) {
                SetCursor(pointer_resting_ ? nullptr : LoadCursorW(nullptr, IDC_ARROW));
                return TRUE;
            }
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Alt+F4 closes the window, as everywhere on Windows.
            if (message == WM_SYSKEYDOWN && wparam == VK_F4)
                return DefWindowProcW(window, message, wparam, lparam);
            key_down(wparam, lparam);
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // Windows keeps PrtSc's press for itself and sends its release.
            if (wparam == VK_SNAPSHOT) save_picture();
            return 0;
        case WM_CHAR:
            typed_unit(static_cast<wchar_t>(wparam));
            return 0;
        case WM_SYSCHAR:
            return 0;  // Alt with a key: no menu to open, no beep
        case WM_SYSCOMMAND:
            // F10 and Alt alone would open the window menu and hold the keys.
            if ((wparam & 0xFFF0) == SC_KEYMENU) return 0;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void Win32Display::key_down(WPARAM wparam, LPARAM lparam) {
    win32::KeyPress press = press_of(wparam, lparam);
    bool repeat = win32::repeat_of(lparam);
    if (win32::toggles_full_screen(press)) {
        if (repeat) return;
        window_.toggle_full_screen();
        if (window_.full_screen()) pointer_hides_now();
        tell_settled_place();
        return;
    }
    if (win32::saves_picture(press)) {
        if (!repeat && wparam != VK_SNAPSHOT) save_picture();
        return;
    }
    if (auto key = win32::key_of_press(press)) typed_.push_back(*key);
}

void Win32Display::pointer_moved(LPARAM lparam) {
    // Windows says the pointer moved when the window moved under it too.
    if (lparam == pointer_at_) return;
    pointer_at_ = lparam;
    if (pointer_resting_) {
        pointer_resting_ = false;
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }
    SetTimer(window_.handle(), kPointerTimer, kPointerRestMs, nullptr);
}

void Win32Display::pointer_rested() {
    KillTimer(window_.handle(), kPointerTimer);
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(window_.handle(), &at);
    if (window_.over_picture(at.x, at.y)) pointer_hides_now();
}

void Win32Display::pointer_hides_now() {
    pointer_resting_ = true;
    POINT at{};
    GetCursorPos(&at);
    if (WindowFromPoint(at) == window_.handle()) SetCursor(nullptr);
}

void Win32Display::typed_unit(wchar_t unit) {
    // A character beyond U+FFFF comes in two halves; half of one alone is
    // no character.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        high_surrogate_ = unit;
        return;
    }
    char32_t point = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (!high_surrogate_) return;
        point = 0x10000 + ((char32_t(high_surrogate_) - 0xD800) << 10) + (unit - 0xDC00);
    }
    high_surrogate_ = 0;
    for (char c : win32::typed_characters(point)) typed_.push_back(pc_keys::character(c));
}

}  // namespace

Win32Backend::Win32Backend(const WindowOptions& options)
    : DisplayBackend(std::make_unique<Win32Display>(options)) {}

}  // namespace nascora
