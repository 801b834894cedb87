// SPDX-License-Identifier: MIT
#include "common/main_screen.h"

#include "platform/graphics.h"

namespace nascora {

Screen main_screen() {
    setactivepage(1);  // page 0 stays in view until the menu is complete
    cleardevice();     // nothing of an earlier menu, window or graph survives
    setfillstyle(SOLID_FILL, LIGHTBLUE);
    bar(0, MaxY - 70, MaxX, MaxY);
    bar(1, 1, MaxX - 1, 30);
    // The working area overlaps both blue regions by one row.
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(1, 30, MaxX - 1, MaxY - 70);
    // Drawn in the thin solid line both ways in leave in force.
    setcolor(WHITE);
    rectangle(0, 0, MaxX, MaxY);
    rectangle(0, MaxY - 70, MaxX, MaxY);
    rectangle(5, 3, MaxX - 5, 27);
    rectangle(5, MaxY - 15, MaxX - 5, MaxY - 67);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(MaxX / 2, MaxY - 40,
              "This program gives You a chance to define sex of future baby !");
    return Screen::menu;
}

}  // namespace nascora
