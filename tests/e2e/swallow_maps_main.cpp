// SPDX-License-Identifier: MIT
// e2e_swallow_maps SECONDS
//
// Stands for a window manager that loses the requests made while it
// starts: takes the root window's substructure redirection, as a window
// manager does, so that the server hands it every request to map a window,
// drops them all until SECONDS after the first (however late that comes on
// a busy machine; at most two minutes are waited for it), and goes,
// leaving those windows unmapped.
// Prints "ready" once it holds the redirection, then, as it goes, how many
// requests it dropped. Exit 0; 1 when another client holds the redirection.
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

bool refused = false;

int note_refusal(Display*, XErrorEvent*) {
    refused = true;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: e2e_swallow_maps SECONDS\n");
        return 2;
    }
    const auto after_first = std::chrono::milliseconds(static_cast<int>(std::atof(argv[1]) * 1000));
    auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "e2e_swallow_maps: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(note_refusal);
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
    XSync(display, False);
    if (refused) {
        std::fprintf(stderr, "e2e_swallow_maps: another client manages the windows\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    int dropped = 0;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapRequest && dropped++ == 0)
                until = std::chrono::steady_clock::now() + after_first;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        until - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) break;
        pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left));
    }
    std::printf("dropped %d map requests\n", dropped);
    XCloseDisplay(display);
    return 0;
}
