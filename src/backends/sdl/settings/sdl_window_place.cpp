// SPDX-License-Identifier: MIT
#include "backends/sdl/settings/sdl_window_place.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "backends/desktop/settings/window_settings.h"
#include "backends/sdl/window/full_screen.h"

namespace nascora {

namespace {

// Wayland neither tells nor takes a window's place.
bool desktop_tells_places() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "wayland") != 0;
}

}  // namespace

void WindowPlaceKeeper::opening(const WindowOptions& options, SDL_Rect usable, Size& size, int& x,
                                int& y) {
    left_ = options.left;
    std::vector<Rect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect area;
        if (SDL_GetDisplayUsableBounds(i, &area) == 0)
            displays.push_back({area.x, area.y, area.w, area.h});
    }
    WindowOpening opening =
        window_opening(options, {usable.w, usable.h}, size, displays, desktop_tells_places());
    std::string refused = refused_place(options, opening, displays, desktop_tells_places());
    if (!refused.empty()) std::fprintf(stderr, "%s\n", refused.c_str());
    remembered_size_ = options.remembered.width > 0 && opening.size.w == options.remembered.width &&
                       opening.size.h == options.remembered.height;
    size = opening.size;
    x = opening.placed ? opening.x : SDL_WINDOWPOS_CENTERED;
    y = opening.placed ? opening.y : SDL_WINDOWPOS_CENTERED;
    kept_ = {size.w, size.h, opening.placed, opening.x, opening.y, false};
}

void WindowPlaceKeeper::keep(SDL_Window* window) {
    // In full screen, of the window manager's or of its own, the size is the
    // screen's: the window's own stays as kept before.
    if (!window || in_full_screen(window)) return;
    SDL_GetWindowSize(window, &kept_.width, &kept_.height);
    if (!desktop_tells_places()) return;
    // SDL gives the place of the window's inside; a window manager puts the
    // frame where the window asks to be, so the frame's place is kept.
    int x = 0, y = 0, top = 0, left = 0;
    SDL_GetWindowPosition(window, &x, &y);
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    kept_.has_position = true;
    kept_.x = x - left;
    kept_.y = y - top;
}

WindowPlace WindowPlaceKeeper::now(SDL_Window* window) {
    keep(window);
    WindowPlace place = kept_;
    place.full_screen = in_full_screen(window);
    return place;
}

void WindowPlaceKeeper::closing(SDL_Window* window) {
    if (!window || !left_) return;
    *left_ = now(window);
}

}  // namespace nascora
