// SPDX-License-Identifier: MIT
// The tile wipe of page 0 and the maker panel it leaves standing.
#include "intro/wipe.h"

#include "common/shared.h"
#include "intro/intro.h"
#include "platform/graphics.h"

namespace nascora {

std::function<void()> pelmar_watch;

// Every rectangle spans from its grid point to the one far corner (40, 40),
// so each band from the third on repaints everything from row 40 down to its
// own row. Nothing after the first band reaches above row 40, which is why
// the panel drawn after that band survives.
void clear_screen() {
    int16_t x = 0;
    int16_t y = 0;
    int16_t x1 = x + 40;
    int16_t y1 = y + 40;
    for (;;) {
        if (y == 40) pelmar();
        if (y > MaxY + 40) break;
        for (x = 0; x < MaxX + 40; x = x + 40) {
            setfillstyle(SOLID_FILL, BLACK);  // pelmar leaves a light-gray fill
            bar(x, y, x1, y1);
        }
        y = y + 40;
    }
}

// A light-gray box over a dark-gray shadow, both outlined in white in the
// line style the title prompt's status line left, with a black caption.
void pelmar() {
    if (pelmar_watch) pelmar_watch();
    int16_t x = MaxX - 100;
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, DARKGRAY);
    bar(457, 12, MaxX - 15, MaxY - 325);
    rectangle(457, 12, MaxX - 15, MaxY - 325);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(460, 10, MaxX - 13, MaxY - 327);
    rectangle(460, 10, MaxX - 13, MaxY - 327);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    setcolor(BLACK);
    outtextxy(x, MaxY - 336, kMakerCaption);
}

}  // namespace nascora
