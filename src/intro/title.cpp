// SPDX-License-Identifier: MIT
// The title animation: border, dotted background and twenty draws of the
// title on page 0, then the title prompt.
#include "intro/title.h"

#include "common/keys.h"
#include "common/shared.h"
#include "intro/intro.h"
#include "platform/graphics.h"

namespace nascora {

namespace {

// The text's top edge moves with its size, so that the growing draws stack
// down the screen.
void draw_title(int16_t xc, int16_t y, int16_t size, int16_t MaxColors) {
    settextjustify(CENTER_TEXT, TOP_TEXT);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, size);
    setcolor(MaxColors);  // only its low four bits pick the colour
    outtextxy(xc, static_cast<int16_t>(y * size / 6), kTitle);
}

}  // namespace

void title_cycle(int16_t& MaxColors) {
    int16_t y = MaxY / 2 - 170;
    int16_t size = 2;
    while (size < 7) {
        y = y + 40;
        size = size + 1;
        MaxColors = (MaxColors - size) ^ 1;
        draw_title(MaxX / 2, y, size, MaxColors);
    }

    int16_t x = MaxX / 2 + 2;
    y = MaxY / 2 - 171;
    size = 2;
    while (size < 7) {
        y = y + 40;
        size = size + 1;
        MaxColors = (MaxColors - 3 - size) ^ 2;
        draw_title(x, y, size, MaxColors);
    }
}

void babyscreen() {
    setactivepage(0);
    setvisualpage(0);
    MaxX = getmaxx();
    MaxY = getmaxy();

    setcolor(WHITE);
    rectangle(0, 0, MaxX, MaxY);
    setfillstyle(CLOSE_DOT_FILL, DARKGRAY);
    bar(1, 1, MaxX - 1, MaxY - 1);

    // The second cycle paints over the first in new colours: the running
    // value goes on from where the first cycle left it, below zero.
    int16_t MaxColors = getmaxcolor() + 50;
    int16_t n = 1;
    while (n < 3) {
        n = n + 1;
        title_cycle(MaxColors);
    }

    pause();
}

}  // namespace nascora
