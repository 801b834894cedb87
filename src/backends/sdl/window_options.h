// How the window starts, as chosen on the command line.
#pragma once

#include <cstdint>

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
};

}  // namespace nascora
