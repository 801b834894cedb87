// SPDX-License-Identifier: MIT
#include "common/status_line.h"

#include "common/shared.h"
#include "platform/graphics.h"

namespace nascora {

// Draws the prompt bar and leaves its colour, text, line and fill settings in force.
void message(const char* msg) {
    setcolor(WHITE);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setfillstyle(SOLID_FILL, RED);
    // Measured after settextstyle, as the height follows the font; 8 gives a 13-row bar.
    int16_t height = textheight("H");
    bar(0, MaxY - height - 4, MaxX, MaxY);
    rectangle(0, MaxY - height - 4, MaxX, MaxY);
    outtextxy(MaxX / 2, MaxY - height - 1, msg);
}

}  // namespace nascora
