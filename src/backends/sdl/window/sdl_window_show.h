// SPDX-License-Identifier: MIT
// Showing the window without waiting on the window manager. On X, SDL maps
// a window and then waits until it is mapped, for ever: a window manager
// that is still starting can lose the request, and then the window never
// shows and nothing else happens. So the window is made hidden and mapped
// here, and the request is made again until the window shows.
#pragma once

#include <SDL.h>

namespace nascora {

// Whether a window manager looks after `window`'s screen now; true where
// the video driver is not X's (there the desktop always does).
bool window_manager_running(SDL_Window* window);

class WindowShowing {
public:
    // Shows `window`, made with SDL_WINDOW_HIDDEN.
    void show(SDL_Window* window);
    // How long the wait for events may last before ask_again(), in
    // milliseconds; -1 once nothing is waited for.
    int wait_ms() const;
    // Asks the window system again when the window has not shown in time,
    // or at once when the window was made anew.
    void ask_again();
    // SDL_WINDOWEVENT_SHOWN came.
    void shown();
    // The window is gone.
    void forget() { window_ = nullptr; }

private:
    SDL_Window* window_ = nullptr;
    bool waiting_ = false;
    Uint64 asked_at_ = 0;       // SDL ticks
    unsigned long mapped_ = 0;  // the X window asked for
};

}  // namespace nascora
