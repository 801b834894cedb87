// SPDX-License-Identifier: MIT
// The window's place kept while it is open: where it opens (as it was left
// the last time, where that still lies on a display) and how it is left.
#pragma once

#include <SDL.h>

#include "backends/desktop/settings/window_place.h"
#include "backends/desktop/window_geometry.h"
#include "backends/desktop/window_options.h"

namespace nascora {

class WindowPlaceKeeper {
public:
    // The size and place of a window about to open, `size` being what it
    // gets without settings: the remembered size instead where it fits the
    // desktop's usable area, the remembered place where the window there
    // lies on a display, else SDL_WINDOWPOS_CENTERED (and one line on
    // standard error says why).
    void opening(const WindowOptions& options, SDL_Rect usable, Size& size, int& x, int& y);
    // Takes the window's size and place as they are now, unless it fills
    // the screen (whose size is the screen's, not the window's).
    void keep(SDL_Window* window);
    // How the window stands: its own size and place, and full screen.
    WindowPlace now(SDL_Window* window);
    // Tells the options' `left` how the window was left.
    void closing(SDL_Window* window);
    // Whether the window opened at the size the settings remember.
    bool remembered_size() const { return remembered_size_; }

private:
    WindowPlace* left_ = nullptr;
    bool remembered_size_ = false;
    WindowPlace kept_;
};

}  // namespace nascora
