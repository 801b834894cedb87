// SPDX-License-Identifier: MIT
// Full screen, and back. A window manager makes a window full screen when
// SDL asks it to; without one, SDL's full screen only believes the window
// covers the screen (on X it keeps its size and place, the picture drawn
// for the screen's size cut off), so there the window is sized and placed
// over the whole screen here, and put back as it was on the way out.
#pragma once

#include <SDL.h>

namespace nascora {

// Whether `window` is in full screen, either way.
bool in_full_screen(SDL_Window* window);

class FullScreen {
public:
    // Enters or leaves full screen.
    void set(SDL_Window* window, bool full);
    void toggle(SDL_Window* window) { set(window, !in_full_screen(window)); }

private:
    // Where the window was before full screen of its own.
    SDL_Rect windowed_ = {0, 0, 0, 0};
};

}  // namespace nascora
