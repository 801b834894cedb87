// SPDX-License-Identifier: MIT
// The X server's own word that the window changed size. SDL takes the size
// it asks for at once (SDL_SetWindowSize, leaving full screen) and then
// says nothing when the server carries the request out; a picture drawn in
// between went into a window of the old size, and nothing would draw it
// again.
#pragma once

#include <SDL.h>

namespace nascora {

class XWindowResized {
public:
    // Has SDL hand over the window system's own events; on X only.
    static void listen();
    // True when `event` is the X server telling that `window` now has a
    // size other than the one it last told.
    bool resized(const SDL_Event& event, SDL_Window* window);

private:
    int w_ = -1, h_ = -1;
};

}  // namespace nascora
