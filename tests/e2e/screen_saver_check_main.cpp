// SPDX-License-Identifier: MIT
// e2e_screen_saver_check
//
// Tells the state of the X server's screen saver (MIT-SCREEN-SAVER): prints
// "on" when it has blanked the screen, "off" while it waits for its time,
// "disabled" when it cannot come. Exit 0 when on, 1 otherwise, 2 when it
// cannot tell.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    int event_base = 0, error_base = 0;
    if (!display || !XScreenSaverQueryExtension(display, &event_base, &error_base)) {
        std::fprintf(stderr,
                     "e2e_screen_saver_check: no display with the screen saver extension\n");
        return 2;
    }
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info || !XScreenSaverQueryInfo(display, DefaultRootWindow(display), info)) {
        std::fprintf(stderr, "e2e_screen_saver_check: the server told nothing\n");
        return 2;
    }
    const char* state = info->state == ScreenSaverOn    ? "on"
                        : info->state == ScreenSaverOff ? "off"
                                                        : "disabled";
    std::printf("%s (idle %lu ms)\n", state, info->idle);
    bool on = info->state == ScreenSaverOn;
    XFree(info);
    XCloseDisplay(display);
    return on ? 0 : 1;
}
