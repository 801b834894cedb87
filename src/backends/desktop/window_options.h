// SPDX-License-Identifier: MIT
// How the window starts, as chosen on the command line and remembered
// from the last time.
#pragma once

#include <cstdint>
#include <functional>

#include "backends/desktop/settings/window_place.h"

namespace nascora {

struct WindowOptions {
    // Starts in full screen.
    bool full_screen = false;
    // Opens the window at `scale` times 640 x 480; 0 picks the largest size
    // that fits the desktop.
    int scale = 0;
    // Says on standard error what paints the window, and why.
    bool verbose = false;
    // The window's icon: icon_size x icon_size pixels, 0xAARRGGBB, row by
    // row; none when null.
    const uint32_t* icon = nullptr;
    int icon_size = 0;
    // The id the desktop knows the program by (its menu entry's name): the
    // window's Wayland app id, unless SDL_VIDEO_WAYLAND_WMCLASS names
    // another; none when null.
    const char* app_id = nullptr;
    // The window as the settings file remembers it: its size (unless
    // `scale` asks for one) and where it stood; width 0 for none.
    WindowPlace remembered;
    // Told, as the window closes, how it was left; nothing when null.
    WindowPlace* left = nullptr;
    // Told on the window's thread how the window stands each time that has
    // held for a moment after a change; nothing when empty.
    std::function<void(const WindowPlace&)> settled;
    // Whether the window speaks what each key changed: when the desktop's
    // screen reader is on, always (--speak), or never (--no-speak).
    enum class Speech { desktop, on, off };
    Speech speech = Speech::desktop;
};

}  // namespace nascora
