// SPDX-License-Identifier: MIT
// e2e_window_check PAGE.png WINDOW.ppm [WIDTHxHEIGHT]
//
// Exit 0 when the screenshot WINDOW.ppm shows the page PAGE.png (written by
// the headless program) the way the window must show it, in a window of the
// size given if one is; 1 with the faults on stdout when it does not; 2 when
// a file cannot be read.
#include <cstdio>
#include <cstdlib>

#include "images.h"
#include "window_check.h"

int main(int argc, char** argv) {
    using namespace nascora::e2e;
    int want_w = 0, want_h = 0;
    if ((argc != 3 && argc != 4) ||
        (argc == 4 && (std::sscanf(argv[3], "%dx%d", &want_w, &want_h) != 2 || want_w <= 0))) {
        std::fprintf(stderr, "usage: e2e_window_check PAGE.png WINDOW.ppm [WIDTHxHEIGHT]\n");
        return 2;
    }
    std::string why;
    auto page_bytes = read_file(argv[1], why);
    auto page = page_bytes ? decode_indexed_png(*page_bytes, why) : std::nullopt;
    auto window_bytes = page ? read_file(argv[2], why) : std::nullopt;
    auto window = window_bytes ? decode_ppm(*window_bytes, why) : std::nullopt;
    if (!window) {
        std::fprintf(stderr, "e2e_window_check: %s\n", why.c_str());
        return 2;
    }
    if (want_w && (window->width != want_w || window->height != want_h)) {
        std::printf("the window is %d x %d, not %d x %d\n", window->width, window->height, want_w,
                    want_h);
        return 1;
    }
    WindowCheck check = check_window(*page, *window);
    std::printf("%d x %d window: %s\n%s", window->width, window->height, check.summary().c_str(),
                check.first_faults.c_str());
    return check.passed() ? 0 : 1;
}
