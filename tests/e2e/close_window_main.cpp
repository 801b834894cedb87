// SPDX-License-Identifier: MIT
// e2e_close_window WINDOW_ID
//
// Asks a window to close the way a window manager does when the user
// clicks its close button: a WM_DELETE_WINDOW message of the
// WM_PROTOCOLS kind. Needs no window manager. Exit 0 when sent; 1 when the
// window does not take the message or cannot be reached.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: e2e_close_window WINDOW_ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "e2e_close_window: cannot open the display\n");
        return 1;
    }
    Window window = std::strtoul(argv[1], nullptr, 0);
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);

    // A window that does not list the protocol would be killed by a window
    // manager instead; that is not the close the program must handle.
    Atom* listed = nullptr;
    int count = 0;
    bool takes_it = false;
    if (XGetWMProtocols(display, window, &listed, &count)) {
        for (int i = 0; i < count; ++i) takes_it = takes_it || listed[i] == delete_window;
        XFree(listed);
    }
    if (!takes_it) {
        std::fprintf(stderr, "e2e_close_window: window %s does not take WM_DELETE_WINDOW\n",
                     argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(delete_window);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
