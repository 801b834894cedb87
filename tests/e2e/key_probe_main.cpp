// SPDX-License-Identifier: MIT
// e2e_key_probe: the window backend the program uses, reading keys the way
// the program reads them. Opens the window and prints every key as
// "CODE SCAN" (one line each, at once): the code getch returns, and the
// scan code of the second getch after a 0. Ends with exit code 1 after Esc.
#include <cstdio>

#include "backends/sdl/sdl_backend.h"
#include "platform/graphics.h"
#include "platform/platform.h"

namespace {

void probe() {
    using namespace nascora;
    registerbgidriver(EGAVGA_driver);
    int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, " ");
    if (driver < 0) {
        std::puts("no window");
        std::fflush(stdout);
        nascora::exit(2);
    }
    // Something to look at: a blue page with a white frame.
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, getmaxx(), getmaxy());
    setcolor(WHITE);
    rectangle(0, 0, getmaxx(), getmaxy());
    for (;;) {
        int code = getch() & 0xFF;
        int scan = code == 0 ? getch() & 0xFF : 0;
        std::printf("%d %d\n", code, scan);
        std::fflush(stdout);
        if (code == 27) nascora::exit(1);
    }
}

}  // namespace

int main() {
    nascora::SdlBackend window;
    return window.run(probe);
}
