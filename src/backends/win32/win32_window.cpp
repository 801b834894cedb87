// SPDX-License-Identifier: MIT
#include "backends/win32/win32_window.h"

#include <cstdio>

#include "backends/desktop/settings/window_settings.h"
#include "backends/desktop/window_title.h"
#include "backends/windows_text/error_lines.h"
#include "backends/windows_text/wide_text.h"
#include "platform/changed_rows.h"
#include "platform/display.h"

namespace nascora::win32 {

namespace {

constexpr wchar_t kClassName[] = L"Nascora";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;
// The icon resource both executables carry.
constexpr int kIconResource = 1;

Size times_monitor(int scale) {
    return {kMonitorShape.w * scale, kMonitorShape.h * scale};
}

// What the window's frame takes a side.
Frame frame_of(DWORD style) {
    // A rectangle of 100 by 100 stands for the client area, and what it grows by is the frame:
    // grown to -8, -31, 108, 108, it gives 31 above and 8 on each other side.
    RECT outer{0, 0, 100, 100};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    return {static_cast<int>(-outer.top), static_cast<int>(-outer.left),
            static_cast<int>(outer.bottom - 100), static_cast<int>(outer.right - 100)};
}

HICON load_icon(HINSTANCE instance, int metric_x, int metric_y) {
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                         GetSystemMetrics(metric_x), GetSystemMetrics(metric_y),
                                         LR_DEFAULTCOLOR));
}

BOOL CALLBACK add_work_area(HMONITOR monitor, HDC, LPRECT, LPARAM displays) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A monitor that gives no information is left out; TRUE keeps the enumeration going either
    // way.
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& work = info.rcWork;
        reinterpret_cast<std::vector<Rect>*>(displays)->push_back(
            {work.left, work.top, work.right - work.left, work.bottom - work.top});
    }
    return TRUE;
}

// The work areas of every monitor, where a remembered place may lie.
std::vector<Rect> work_areas() {
    std::vector<Rect> displays;
    EnumDisplayMonitors(nullptr, nullptr, add_work_area, reinterpret_cast<LPARAM>(&displays));
    return displays;
}

}  // namespace

bool Window::open(const WindowOptions& options, WNDPROC procedure, void* self, std::string& why) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.hIcon = load_icon(instance, SM_CXICON, SM_CYICON);
    window_class.hIconSm = load_icon(instance, SM_CXSMICON, SM_CYSMICON);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = kClassName;
    class_ = RegisterClassExW(&window_class);
    if (!class_) {
        DWORD error = GetLastError();
        why = error ? "cannot register the window class: " + windows_error_text(error)
                    : std::string("cannot register the window class");
        return false;
    }
    // The work area of the monitor the window comes up on.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    Rect usable{monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right - monitor.rcWork.left,
                monitor.rcWork.bottom - monitor.rcWork.top};
    Frame frame = frame_of(kWindowStyle);
    Size size = default_window_size(usable.w, usable.h, frame);
    if (options.scale > 0) {
        int scale = fitting_scale(options.scale, usable.w, usable.h, frame);
        if (scale != options.scale) tell_user(scale_note(options.scale, scale, usable.w, usable.h));
        size = times_monitor(scale);
    }
    std::vector<Rect> displays = work_areas();
    WindowOpening opening = window_opening(options, {usable.w, usable.h}, size, displays, true);
    std::string refused = refused_place(options, opening, displays, true);
    if (!refused.empty()) tell_user(refused);
    size = opening.size;
    Rect place = centred_window(usable, size, frame);
    // The opening's place is the frame's outer corner, as place() reports it. The centred place is
    // the client area's corner, so the frame is taken off to get the outer one.
    int left = opening.placed ? opening.x : place.x - frame.left;
    int top = opening.placed ? opening.y : place.y - frame.top;
    window_ =
        CreateWindowExW(0, kClassName, wide_text(kWindowName).c_str(), kWindowStyle, left, top,
                        size.w + frame.left + frame.right, size.h + frame.top + frame.bottom,
                        nullptr, nullptr, instance, nullptr);
    if (!window_) {
        // Read first, since the calls that follow can overwrite the thread's last error.
        DWORD error = GetLastError();
        // Without a display (Wine with none) Windows gives no reason.
        why = error ? "cannot open a window: " + windows_error_text(error)
                    : std::string("cannot open a window");
        // The class goes too, so that a later open() can register it again.
        UnregisterClassW(kClassName, instance);
        class_ = 0;
        return false;
    }
    // The messages sent while CreateWindowExW runs come before this line, so the procedure finds
    // zero in GWLP_USERDATA for them.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    if (options.verbose)
        tell_user(
            "nascora: the window is painted by the processor (sharp scaling, the changed rows "
            "handed to Windows with SetDIBitsToDevice)");
    page_pixels_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
    have_page_ = false;
    // Makes the scaler and the picture buffer, which show() and paint() both use, so it comes
    // before the window is shown.
    resized();
    // Switched while still hidden, so that the framed window does not flash up first. UpdateWindow
    // below then sends the first WM_PAINT without waiting for the message loop.
    if (options.full_screen) toggle_full_screen();
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    return true;
}

// The window goes before its class, which Windows does not unregister while a window of it exists.
// The cleared members make a second call do nothing.
void Window::close() {
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
    if (class_) UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
    class_ = 0;
    full_screen_ = false;
}

WindowPlace Window::place() const {
    WindowPlace place;
    place.full_screen = full_screen_;
    RECT outer{};
    // In these states the rectangle on screen is not the one to go back to. Full screen uses the
    // placement toggle_full_screen() saved; a minimised or maximised window is asked for its
    // normal position.
    if (full_screen_ || IsIconic(window_) || IsZoomed(window_)) {
        WINDOWPLACEMENT now = placement_;
        if (!full_screen_) {
            now.length = sizeof now;
            GetWindowPlacement(window_, &now);
        }
        outer = now.rcNormalPosition;
    } else {
        GetWindowRect(window_, &outer);
    }
    Frame frame = frame_of(kWindowStyle);
    place.width = outer.right - outer.left - frame.left - frame.right;
    place.height = outer.bottom - outer.top - frame.top - frame.bottom;
    if (place.width <= 0 || place.height <= 0) place.width = place.height = 0;
    place.has_position = true;
    place.x = outer.left;
    place.y = outer.top;
    return place;
}

void Window::resized() {
    RECT client{};
    GetClientRect(window_, &client);
    Rect place = letterbox(client.right, client.bottom);
    // The same placing needs no new buffers, which would lose the scaled picture. The scaler_ test
    // lets the first call through even if the placing equals the initial place_.
    if (place == place_ && scaler_) return;
    place_ = place;
    note_ = note_text_.empty() ? WindowNote{} : window_note(note_text_, place_);
    scaler_ = std::make_unique<SharpScaler>(kScreenWidth, kScreenHeight, place_.w, place_.h);
    picture_.assign(static_cast<size_t>(place_.w) * place_.h, 0xFF000000u);
    // The buffer is black now, so its old rows are gone: whichever of show() and paint() comes
    // first with a page scales all of it again.
    picture_whole_ = false;
    InvalidateRect(window_, nullptr, FALSE);
}

void Window::show(const Page& page, const Palette& palette) {
    RowSpan rows{0, kScreenHeight - 1};
    // A new palette can alter every row, and a first page or a fresh buffer has nothing to build
    // on, so then all rows are done. The comparison needs the old shown_ and must come before the
    // copy below.
    if (have_page_ && palette == palette_ && picture_whole_) rows = changed_rows(page, shown_);
    shown_ = page;
    palette_ = palette;
    have_page_ = true;
    if (rows.empty()) return;
    page_rows_to_argb(page, palette, page_pixels_.data(), kScreenWidth, rows.first, rows.last);
    SharpRows painted =
        scaler_->paint(page_pixels_.data(), kScreenWidth * sizeof(uint32_t), rows.first, rows.last,
                       picture_.data(), place_.w * sizeof(uint32_t));
    picture_whole_ = true;
    HDC dc = GetDC(window_);
    hand_over(dc, painted);
    ReleaseDC(window_, dc);
}

void Window::hand_over(HDC dc, SharpRows rows) {
    if (rows.empty() || place_.w <= 0) return;
    int count = rows.last - rows.first + 1;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = place_.w;
    info.bmiHeader.biHeight = -count;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The pointer is moved to the first row wanted, so the bitmap described is just these rows.
    // For rows 40 to 59, count is 20, the source starts 40 * place_.w pixels in, and they land at
    // place_.y + 40.
    SetDIBitsToDevice(dc, place_.x, place_.y + rows.first, place_.w, count, 0, 0, 0, count,
                      picture_.data() + static_cast<size_t>(rows.first) * place_.w, &info,
                      DIB_RGB_COLORS);
    const Rect& note = note_.place;
    // The rows just drawn may have covered the note, so it is drawn again where they meet. They
    // count from the picture's top, note.y from the window's: with place_.y 60, note.y 100 and a
    // height of 30, the note takes rows 40 to 69.
    if (!note_.empty() && rows.first < note.y - place_.y + note.h && rows.last >= note.y - place_.y)
        draw_note(dc);
}

void Window::draw_note(HDC dc) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = note_.w;
    info.bmiHeader.biHeight = -note_.h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Each note pixel a square of whole window pixels.
    StretchDIBits(dc, note_.place.x, note_.place.y, note_.place.w, note_.place.h, 0, 0, note_.w,
                  note_.h, note_.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void Window::note(const std::string& text) {
    // Outside full screen the text is dropped. It is kept beside its pixels so that resized() can
    // lay the note out anew.
    note_text_ = full_screen_ ? text : std::string();
    note_ = note_text_.empty() ? WindowNote{} : window_note(note_text_, place_);
    if (note_.empty()) return;
    HDC dc = GetDC(window_);
    draw_note(dc);
    ReleaseDC(window_, dc);
}

void Window::note_over() {
    if (note_.empty()) return;
    // Taken before note_ is cleared. The repaint that follows then finds no note to draw and puts
    // the picture back there.
    RECT under{note_.place.x, note_.place.y, note_.place.x + note_.place.w,
               note_.place.y + note_.place.h};
    note_text_.clear();
    note_ = {};
    InvalidateRect(window_, &under, FALSE);
}

void Window::paint() {
    PAINTSTRUCT paint{};
    // BeginPaint marks the window as painted, without which WM_PAINT would keep coming, and clips
    // drawing to the part that needs it.
    HDC dc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    // Black around the picture, never over it: no flicker.
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Above, below, left and right of the picture. In a client area of 1920 by 1080, a picture of
    // 1440 by 1080 at x 240 leaves two side bands 240 wide; the other two are empty and skipped.
    RECT bands[] = {{0, 0, client.right, place_.y},
                    {0, place_.y + place_.h, client.right, client.bottom},
                    {0, place_.y, place_.x, place_.y + place_.h},
                    {place_.x + place_.w, place_.y, client.right, place_.y + place_.h}};
    for (const RECT& band : bands)
        if (band.right > band.left && band.bottom > band.top) FillRect(dc, &band, black);
    if (have_page_ && !picture_whole_) {
        // A new size: the whole picture again.
        page_to_argb(shown_, palette_, page_pixels_.data(), kScreenWidth);
        scaler_->paint_all(page_pixels_.data(), kScreenWidth * sizeof(uint32_t), picture_.data(),
                           place_.w * sizeof(uint32_t));
        picture_whole_ = true;
    }
    hand_over(dc, {0, place_.h - 1});
    EndPaint(window_, &paint);
}

void Window::toggle_full_screen() {
    if (!full_screen_) {
        // Saved before style and size change: both the way back and place() read it.
        placement_.length = sizeof placement_;
        GetWindowPlacement(window_, &placement_);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
        // The style is replaced whole, so WS_VISIBLE is carried over: open() comes here with the
        // window still hidden, a later switch with it shown.
        SetWindowLongPtrW(window_, GWL_STYLE,
                          (kWindowStyle & ~WS_OVERLAPPEDWINDOW) | WS_POPUP |
                              (GetWindowLongPtrW(window_, GWL_STYLE) & WS_VISIBLE));
        const RECT& area = monitor.rcMonitor;
        SetWindowPos(window_, HWND_TOP, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        full_screen_ = true;
    } else {
        SetWindowLongPtrW(window_, GWL_STYLE,
                          kWindowStyle | (GetWindowLongPtrW(window_, GWL_STYLE) & WS_VISIBLE));
        SetWindowPlacement(window_, &placement_);
        // Nothing moves here; SWP_FRAMECHANGED makes Windows work the frame out again for the
        // style set above.
        SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        full_screen_ = false;
        note_text_.clear();  // the title says it again
        note_ = {};
    }
    resized();
}

}  // namespace nascora::win32
