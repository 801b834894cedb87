#include "backends/sdl/sdl_window_place.h"

#include <cstring>

namespace nascora {

namespace {

// Whether a window of w x h at x, y lies within the usable area of one of
// the displays.
bool on_a_display(int x, int y, int w, int h) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0) continue;
        if (x >= usable.x && y >= usable.y && x + w <= usable.x + usable.w &&
            y + h <= usable.y + usable.h)
            return true;
    }
    return false;
}

// Wayland neither tells nor takes a window's place.
bool desktop_tells_places() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "wayland") != 0;
}

}  // namespace

void WindowPlaceKeeper::opening(const WindowOptions& options, SDL_Rect usable, Size& size, int& x,
                                int& y) {
    left_ = options.left;
    const WindowPlace& remembered = options.remembered;
    bool fits = usable.w <= 0 || (remembered.width <= usable.w && remembered.height <= usable.h);
    if (options.scale == 0 && remembered.width > 0 && fits)
        size = {remembered.width, remembered.height};
    kept_ = {size.w, size.h, false, 0, 0, false};
    x = y = SDL_WINDOWPOS_CENTERED;
    if (remembered.has_position && desktop_tells_places() &&
        on_a_display(remembered.x, remembered.y, size.w, size.h)) {
        x = remembered.x;
        y = remembered.y;
        kept_.has_position = true;
        kept_.x = x;
        kept_.y = y;
    }
}

void WindowPlaceKeeper::keep(SDL_Window* window) {
    if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) return;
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

void WindowPlaceKeeper::closing(SDL_Window* window) {
    if (!window || !left_) return;
    keep(window);
    *left_ = kept_;
    left_->full_screen = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
}

}  // namespace nascora
