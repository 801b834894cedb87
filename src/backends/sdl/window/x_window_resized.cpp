// SPDX-License-Identifier: MIT
#include "backends/sdl/window/x_window_resized.h"

#include <SDL_syswm.h>

namespace nascora {

// Tells from the X server's ConfigureNotify events when the window has a new size. SDL leaves
// SDL_SYSWMEVENT off by default, so listen() has to run before resized() can see one.
void XWindowResized::listen() {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#endif
}

bool XWindowResized::resized(const SDL_Event& event, SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.type != SDL_SYSWMEVENT || !window) return false;
    const SDL_SysWMmsg* message = event.syswm.msg;
    if (!message || message->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = message->msg.x11.event;
    if (x.type != ConfigureNotify) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // The X window is looked up for each event, since SDL can make it anew.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        x.xconfigure.window != info.info.x11.window)
        return false;
    // A window that only moved gives ConfigureNotify too; its size equals the one kept, so the
    // answer is false.
    if (x.xconfigure.width == w_ && x.xconfigure.height == h_) return false;
    w_ = x.xconfigure.width;
    h_ = x.xconfigure.height;
    return true;
#else
    (void)event;
    (void)window;
    return false;
#endif
}

}  // namespace nascora
