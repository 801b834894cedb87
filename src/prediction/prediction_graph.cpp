// SPDX-License-Identifier: MIT
// The graph screen: one bar per day between two dashed reference lines, the
// scale and sex labels, and the four side boxes, the first two with the
// birthdays as selected.
#include "common/status_line.h"
#include "platform/graphics.h"
#include "prediction/prediction.h"
#include "prediction/renewal_curves.h"

namespace nascora {

namespace {

// Day position p stands in column 136 + p, so that the cursor on column c,
// whose readout names position c - 136, stands on that day's bar. Position 0,
// the extra place in the ring, gets no column.
void draw_bars(int16_t M) {
    for (int16_t l = 1; l <= 365; ++l) {
        int16_t d = year_h[l] - year_w[l];
        int16_t color = d >= 0 ? LIGHTBLUE : LIGHTRED;
        setcolor(color);
        int16_t y = M - 20 - d;
        line(136 + l, M - 20, 136 + l, y);
        putpixel(136 + l, M - 20, WHITE);  // the white feet make the centre line
    }
}

void draw_reference_lines(int16_t M) {
    setcolor(DARKGRAY);
    setlinestyle(DASHED_LINE, 0, NORM_WIDTH);
    line(137, M - 120, 502, M - 120);
    line(137, M + 80, 502, M + 80);
}

void draw_labels(int16_t M) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(RIGHT_TEXT, CENTER_TEXT);
    setcolor(BLACK);
    outtextxy(130, M - 120, "100%");
    outtextxy(130, M - 20, "50/50");
    outtextxy(130, M + 80, "100%");

    // A blue copy one pixel right and down leaves a white edge at the top left.
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setcolor(WHITE);
    outtextxy(68, M - 70, "BOY");
    outtextxy(68, M + 30, "GIRL");
    setcolor(BLUE);
    outtextxy(69, M - 69, "BOY");
    outtextxy(69, M + 31, "GIRL");
}

// Boxes 1 to 4 from the top, their middles 40 pixels apart; the readout
// later paints the insides of boxes 3 and 4.
void draw_side_boxes(int16_t M) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    int16_t h = textheight("H");
    setfillstyle(SOLID_FILL, BLUE);
    for (int16_t k = 1; k <= 4; ++k) {
        int16_t c = M - 81 + 40 * (k - 1);
        bar(MaxX - 119, c - h - 7, MaxX - 11, c + h + 7);
    }
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(WHITE);
    for (int16_t k = 1; k <= 4; ++k) {
        int16_t c = M - 81 + 40 * (k - 1);
        rectangle(MaxX - 120, c - h - 7, MaxX - 10, c + h + 7);
        rectangle(MaxX - 116, c - h - 4, MaxX - 14, c + h + 4);
    }

    // The birthdays as selected, so 31 February shows as such.
    settextjustify(LEFT_TEXT, CENTER_TEXT);
    outtextxy(MaxX - 100, M - 81 - h / 2, "Husband:");
    outtextxy(MaxX - 90, M - 79 + h / 2, month_str[month_h]);
    outtextxy(MaxX - 110, M - 79 + h / 2, day_str[day_h]);
    outtextxy(MaxX - 100, M - 41 - h / 2, "Wife:");
    outtextxy(MaxX - 90, M - 39 + h / 2, month_str[month_w]);
    outtextxy(MaxX - 110, M - 39 + h / 2, day_str[day_w]);
}

}  // namespace

Screen calc_y(int16_t h_bir, int16_t w_bir) {
    fill_curves(h_bir, w_bir);

    const int16_t M = MaxY / 2;
    message("Use LEFT or RIGHT arrows to move cursor. ESC abort.");
    // The panel from x = 3 on, which removes the menu.
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(3, 30, MaxX - 1, MaxY - 70);
    setcolor(BLACK);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    rectangle(135, 40, MaxX - 135, MaxY - 80);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setfillstyle(SOLID_FILL, CYAN);
    bar(137, 42, MaxX - 137, MaxY - 82);

    draw_bars(M);
    draw_reference_lines(M);
    draw_labels(M);
    draw_side_boxes(M);
    return Screen::cursor;
}

}  // namespace nascora
