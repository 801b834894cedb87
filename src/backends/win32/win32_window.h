// SPDX-License-Identifier: MIT
// The Win32 window: its class with the program's icon, its size fitted to
// the desktop's work area, its picture letterboxed and scaled sharp on the
// processor, the rows that changed handed over with SetDIBitsToDevice, and
// borderless full screen; it opens at the size and place the settings
// remember, where they fit.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/desktop/pictures/window_note.h"
#include "backends/desktop/window_geometry.h"
#include "backends/desktop/window_options.h"
#include "backends/sharp_scaling/sharp_scaler.h"
#include "platform/page.h"

namespace nascora::win32 {

class Window {
public:
    // `procedure` gets the window's messages, `self` in GWLP_USERDATA.
    bool open(const WindowOptions& options, WNDPROC procedure, void* self, std::string& why);
    void close();
    HWND handle() const { return window_; }

    // Shows `page`: the page rows that changed since the page shown before
    // (all of them after a change of size) go to the window.
    void show(const Page& page, const Palette& palette);
    // WM_PAINT: the borders and the whole picture.
    void paint();
    // WM_SIZE: the picture's place and scale for the new client area.
    void resized();
    void toggle_full_screen();
    // In full screen, where the title is hidden, `text` over the top of the
    // picture until note_over(); never part of the picture PrtSc saves.
    void note(const std::string& text);
    void note_over();
    bool full_screen() const { return full_screen_; }
    // Whether the client point (x, y) lies on the picture.
    bool over_picture(int x, int y) const {
        return x >= place_.x && y >= place_.y && x < place_.x + place_.w && y < place_.y + place_.h;
    }
    // The picture's size in the window as it is now.
    Size picture_size() const { return {place_.w, place_.h}; }
    // How the window stands, for the settings: its client size and its
    // frame's corner out of full screen (as it was before full screen or
    // before it was minimised or maximised), and whether it fills the
    // screen.
    WindowPlace place() const;

private:
    // Hands the picture rows `rows` to the window, and the note over them.
    void hand_over(HDC dc, SharpRows rows);
    void draw_note(HDC dc);

    HWND window_ = nullptr;
    ATOM class_ = 0;
    bool full_screen_ = false;
    WINDOWPLACEMENT placement_{};
    Rect place_{0, 0, 0, 0};  // the picture in the client area
    std::unique_ptr<SharpScaler> scaler_;
    std::vector<uint32_t> page_pixels_;  // the page as 0xFFRRGGBB
    std::vector<uint32_t> picture_;      // place_.w x place_.h
    Page shown_{};
    Palette palette_{};
    bool have_page_ = false;
    bool picture_whole_ = false;  // picture_ shows shown_ at this size
    std::string note_text_;
    WindowNote note_;
};

}  // namespace nascora::win32
