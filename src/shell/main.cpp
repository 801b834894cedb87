// SPDX-License-Identifier: MIT
#include "common/shared.h"
#include "platform/graphics.h"
#include "shell/shell.h"

namespace nascora {

// Registers the driver and font before initgraph needs them, then runs screens without end, each
// return value choosing the next screen.
void mode() {
    int16_t graphdriver = DETECT;
    int16_t graphmode;
    initgraph(&graphdriver, &graphmode, " ");
}

void main() {
    registerbgidriver(EGAVGA_driver);
    registerbgifont(triplex_font);
    mode();
    Screen next = Screen::title;
    for (;;) next = run_screen(next);
}

}  // namespace nascora
