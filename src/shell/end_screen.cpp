// SPDX-License-Identifier: MIT
#include "common/shared.h"
#include "common/status_line.h"
#include "platform/graphics.h"
#include "shell/shell.h"

namespace nascora {

void end() {
    static const char msg[] = "Press Any key to Return to DOS.";
    setactivepage(0);
    setvisualpage(0);  // drawn over the black page the tile wipe left
    setcolor(LIGHTGRAY);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    int16_t h = textheight("H");
    outtextxy(MaxX / 2, MaxY / 2 - 2 * h, "Good luck !");
    outtextxy(MaxX / 2, MaxY / 2 - h, "Nascora, made in 2026");
    outtextxy(MaxX / 2, MaxY / 2, "by the Nascora team.");
    outtextxy(MaxX / 2, MaxY / 2 + h, "Thank You for using it !");
    message(msg);
    getch();  // not flushed: a key typed ahead ends the wait at once
    closegraph();
    exit(1);
}

}  // namespace nascora
