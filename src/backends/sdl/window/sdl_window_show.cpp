// SPDX-License-Identifier: MIT
#include "backends/sdl/window/sdl_window_show.h"

#include <SDL_syswm.h>

namespace nascora {

namespace {

// A window manager that lost the first request gets the next this soon.
constexpr Uint64 kAskAgainMs = 250;

#if defined(SDL_VIDEO_DRIVER_X11)

struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

bool x11_window(SDL_Window* window, X11Window& x11) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    x11 = {info.info.x11.display, info.info.x11.window};
    return true;
}

void map(const X11Window& x11) {
    XMapRaised(x11.display, x11.window);
    XFlush(x11.display);
}

// Whether a window manager announces itself on the root window now.
bool window_manager_running(Display* display) {
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                    XA_WINDOW, &type, &format, &items, &left, &data);
    if (data) XFree(data);
    return status == Success && type == XA_WINDOW && items == 1;
}

#endif

}  // namespace

bool window_manager_running(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    X11Window x11;
    if (x11_window(window, x11)) return window_manager_running(x11.display);
#endif
    (void)window;
    return true;
}

void WindowShowing::show(SDL_Window* window) {
    window_ = window;
    waiting_ = false;
#if defined(SDL_VIDEO_DRIVER_X11)
    X11Window x11;
    if (x11_window(window, x11)) {
        map(x11);
        mapped_ = x11.window;
        waiting_ = true;
        asked_at_ = SDL_GetTicks64();
        return;
    }
#endif
    SDL_ShowWindow(window);
}

int WindowShowing::wait_ms() const {
    if (!waiting_) return -1;
    Uint64 since = SDL_GetTicks64() - asked_at_;
    return static_cast<int>(since >= kAskAgainMs ? 0 : kAskAgainMs - since);
}

void WindowShowing::ask_again() {
    if (!waiting_ || !window_) return;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) {
        waiting_ = false;
        return;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    // SDL makes the window anew for an OpenGL renderer, unmapped: that one
    // is asked for at once.
    X11Window x11;
    if (!x11_window(window_, x11)) return;
    if (x11.window == mapped_ && SDL_GetTicks64() - asked_at_ < kAskAgainMs) return;
    map(x11);
    mapped_ = x11.window;
    asked_at_ = SDL_GetTicks64();
#endif
}

void WindowShowing::shown() {
    if (!waiting_ || !window_) return;
    waiting_ = false;
#if defined(SDL_VIDEO_DRIVER_X11)
    // Without a window manager nobody gives the window the keyboard; SDL's
    // own showing takes it then, and so does this.
    X11Window x11;
    if (x11_window(window_, x11) && !window_manager_running(x11.display))
        SDL_SetWindowInputFocus(window_);
#endif
}

}  // namespace nascora
