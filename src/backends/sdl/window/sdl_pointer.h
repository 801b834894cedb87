// SPDX-License-Identifier: MIT
// The mouse pointer over the picture. The program takes no mouse, so the
// pointer is hidden in full screen, and in the window once it has rested
// over the picture for two seconds; moving it brings it back.
#pragma once

#include <SDL.h>

namespace nascora {

class PointerHiding {
public:
    // The pointer moved to (x, y) in `window`, or came into it.
    void moved(SDL_Window* window, int x, int y);
    // The pointer left the window.
    void left() { due_ = false; }
    // Hides the pointer when it is due to go, or when the window has just
    // gone full screen; after every look at the events.
    void update(SDL_Window* window);
    // Milliseconds until the pointer is due to hide; -1 when it is not.
    int wait_ms() const;
    // The window is gone: the pointer is shown again.
    void forget();

private:
    void hide();

    bool hidden_ = false;
    bool due_ = false;
    Uint64 hide_at_ = 0;  // SDL ticks
    bool was_full_screen_ = false;
    // Where the pointer was last seen in the window, and the window then.
    struct Place {
        int x, y;
        int window_x, window_y, window_w, window_h;
    };
    bool placed_ = false;
    Place last_{};
};

}  // namespace nascora
