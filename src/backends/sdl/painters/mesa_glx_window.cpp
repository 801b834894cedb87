// SPDX-License-Identifier: MIT
#include "backends/sdl/painters/mesa_glx_window.h"

#include <SDL_syswm.h>

#include <cstring>

namespace nascora {

namespace {

// Finds out whether a window's GLX display lists the sub-buffer copy extension, and asks the X
// server for that window's size. The constructor stores the display and window id only after its
// checks pass, and size() relies on that stored display, giving 0 x 0 without it.
constexpr const char* kExtension = "GLX_MESA_copy_sub_buffer";

// Matches whole words in a space-separated list: the name inside a longer one is passed over and
// the search goes on behind it. A null list gives false.
bool named(const char* list, const char* name) {
    size_t length = std::strlen(name);
    for (const char* at = list; at && (at = std::strstr(at, name)) != nullptr; at += length)
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

}  // namespace

MesaGlxWindow::MesaGlxWindow(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    using Extensions = const char* (*)(Display*, int);
    auto extensions =
        reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    Display* display = info.info.x11.display;
    if (!extensions || !named(extensions(display, DefaultScreen(display)), kExtension)) return;
    display_ = display;
    drawable_ = info.info.x11.window;
#else
    (void)window;
#endif
}

void MesaGlxWindow::size(int& w, int& h) const {
    // Zeroed first, so both early returns leave 0 x 0.
    w = h = 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!display_) return;
    ::Window root;
    int x, y;
    unsigned width, height, border, depth;
    if (!XGetGeometry(static_cast<Display*>(display_), drawable_, &root, &x, &y, &width, &height,
                      &border, &depth))
        return;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
#endif
}

}  // namespace nascora
