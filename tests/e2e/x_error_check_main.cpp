// SPDX-License-Identifier: MIT
// The window's X error handling, on the display in DISPLAY: an event sent
// to a window that has gone passes, as the window lets it; any other error
// still ends the process with Xlib's own words.
//
//   e2e_x_error_check
//
// Prints "passed" after the event to the gone window, then makes an error
// that is not harmless, which ends it with code 1.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>

#include "backends/sdl/window/display_lost.h"

int main() {
    nascora::let_harmless_x_errors_pass();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, gone);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gone;
    event.xclient.format = 32;
    XSendEvent(display, gone, False, NoEventMask, &event);
    XSync(display, False);
    std::printf("passed\n");
    std::fflush(stdout);
    // Not harmless: Xlib's handler ends the process.
    Atom type;
    int format;
    unsigned long items, left;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, gone, XA_WM_NAME, 0, 1, False, AnyPropertyType, &type, &format,
                       &items, &left, &data);
    XSync(display, False);
    std::printf("not ended\n");
    return 0;
}
