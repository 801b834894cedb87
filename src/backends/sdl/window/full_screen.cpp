// SPDX-License-Identifier: MIT
#include "backends/sdl/window/full_screen.h"

#include "backends/sdl/window/sdl_window_show.h"

namespace nascora {

namespace {

// Set on a window in full screen of its own.
constexpr const char* kOwnFullScreen = "nascora-full-screen";

}  // namespace

// Full screen made in set() leaves SDL's own flag clear, so the window's data entry is the second
// sign. A null window counts as not in full screen.
bool in_full_screen(SDL_Window* window) {
    return window && ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) ||
                      SDL_GetWindowData(window, kOwnFullScreen));
}

void FullScreen::set(SDL_Window* window, bool full) {
    if (!window || full == in_full_screen(window)) return;
    if (!full) {
        // The mark left on entry picks the way out, so a window manager that started or ended
        // meanwhile makes no difference.
        if (SDL_GetWindowData(window, kOwnFullScreen)) {
            SDL_SetWindowData(window, kOwnFullScreen, nullptr);
            SDL_SetWindowSize(window, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
        } else {
            SDL_SetWindowFullscreen(window, 0);
        }
        return;
    }
    if (window_manager_running(window)) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect screen;
    // Without the screen's bounds there is nothing to size the window to, so SDL's own way is
    // used.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // Read before the window is moved and sized below, which would overwrite the place to go back
    // to.
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
    // The pointer serves as a mark: it is tested for null and not followed.
    SDL_SetWindowData(window, kOwnFullScreen, this);
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
    SDL_RaiseWindow(window);
}

}  // namespace nascora
