// SPDX-License-Identifier: MIT
// How the window was left: its size out of full screen, where it stood and
// whether it filled the screen. The next start opens it so again.
#pragma once

namespace nascora {

struct WindowPlace {
    // The window's size out of full screen, in SDL's window units; 0 x 0
    // when not known.
    int width = 0;
    int height = 0;
    // The top left corner of the window's frame on the desktop, where the
    // desktop tells it (Wayland does not).
    bool has_position = false;
    int x = 0;
    int y = 0;
    bool full_screen = false;
    bool operator==(const WindowPlace&) const = default;
};

}  // namespace nascora
