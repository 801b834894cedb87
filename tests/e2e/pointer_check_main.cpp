// SPDX-License-Identifier: MIT
// e2e_pointer_check
//
// Tells whether the mouse pointer shows where it is now: prints "hidden"
// when the cursor the server shows there (XFixes) has no visible pixel, and
// "shown" otherwise. Exit 0 when hidden, 1 when shown, 2 when it cannot
// tell.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    int event_base = 0, error_base = 0;
    if (!display || !XFixesQueryExtension(display, &event_base, &error_base)) {
        std::fprintf(stderr, "e2e_pointer_check: no display with the XFixes extension\n");
        return 2;
    }
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (!cursor) {
        std::fprintf(stderr, "e2e_pointer_check: the server gave no cursor image\n");
        return 2;
    }
    // 0xAARRGGBB, one unsigned long a pixel.
    int visible = 0;
    for (int i = 0; i < cursor->width * cursor->height; ++i)
        if ((cursor->pixels[i] >> 24) & 0xFF) ++visible;
    std::printf("%s (%dx%d cursor, %d visible pixels)\n", visible ? "shown" : "hidden",
                cursor->width, cursor->height, visible);
    XFree(cursor);
    XCloseDisplay(display);
    return visible ? 1 : 0;
}
