// SPDX-License-Identifier: MIT
#include "backends/sdl/window/sdl_pointer.h"

#include "backends/desktop/window_geometry.h"
#include "backends/sdl/window/full_screen.h"

namespace nascora {

namespace {

constexpr Uint64 kRestMs = 2000;

bool full_screen(SDL_Window* window) {
    return in_full_screen(window);
}

// In full screen the whole screen is the picture's; in the window, only the
// 4:3 area between the borders.
bool over_picture(SDL_Window* window, int x, int y) {
    if (full_screen(window)) return true;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    Rect area = letterbox(w, h);
    return x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
}

}  // namespace

void PointerHiding::moved(SDL_Window* window, int x, int y) {
    if (!window) return;
    // A window that moves or changes size under a resting pointer gives
    // motion too: that is no movement of the pointer's own.
    Place place{x, y, 0, 0, 0, 0};
    SDL_GetWindowPosition(window, &place.window_x, &place.window_y);
    SDL_GetWindowSize(window, &place.window_w, &place.window_h);
    bool pointer_moved = !placed_ || (place.x != last_.x || place.y != last_.y);
    bool window_moved =
        placed_ && (place.window_x != last_.window_x || place.window_y != last_.window_y ||
                    place.window_w != last_.window_w || place.window_h != last_.window_h);
    placed_ = true;
    last_ = place;
    if (!pointer_moved || window_moved) return;
    if (hidden_) {
        SDL_ShowCursor(SDL_ENABLE);
        hidden_ = false;
    }
    due_ = over_picture(window, x, y);
    hide_at_ = SDL_GetTicks64() + kRestMs;
}

void PointerHiding::update(SDL_Window* window) {
    bool full = full_screen(window);
    if (full && !was_full_screen_) hide();
    was_full_screen_ = full;
    if (due_ && SDL_GetTicks64() >= hide_at_) hide();
}

int PointerHiding::wait_ms() const {
    if (!due_) return -1;
    Uint64 now = SDL_GetTicks64();
    return static_cast<int>(now >= hide_at_ ? 0 : hide_at_ - now);
}

void PointerHiding::hide() {
    due_ = false;
    if (hidden_) return;
    SDL_ShowCursor(SDL_DISABLE);
    hidden_ = true;
}

void PointerHiding::forget() {
    if (hidden_) SDL_ShowCursor(SDL_ENABLE);
    hidden_ = false;
    due_ = false;
    was_full_screen_ = false;
    placed_ = false;
}

}  // namespace nascora
