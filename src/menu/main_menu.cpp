// SPDX-License-Identifier: MIT
// The menu drawing: thirteen framed rows with labels, values, the title
// and the arrow glyphs.
#include "common/status_line.h"
#include "menu/menu.h"
#include "menu/menu_geometry.h"
#include "menu/menu_tables.h"
#include "platform/graphics.h"

namespace nascora {

namespace {

void draw_row_texts(int16_t n, const MenuGeometry& g, int16_t y) {
    settextjustify(LEFT_TEXT, CENTER_TEXT);
    setcolor(col_txt);
    outtextxy(xmnu_l, y, main_str[n]);  // its blanks leave the bar as it is
    if (n == 0) {
        settextjustify(CENTER_TEXT, CENTER_TEXT);
        setcolor(col_header);
        outtextxy(xmnu_l + g.w * ((let_main + let_add) / 2), y + 1, header);
    }
    // The first entries, whatever the selection holds: the key loop starts
    // from zero.
    if (n == 3 || n == 6) outtextxy(g.xv(), y, month_str[0]);
    if (n == 4 || n == 7) outtextxy(g.xv(), y, day_str[0]);
    if (n == 1 || n == 9 || n == 11) outtextxy(g.xv(), y, make);
}

void draw_arrows(const MenuGeometry& g, int16_t y) {
    setcolor(col_header);
    int16_t ytop = y - g.h / 2 - 2;
    int16_t label_middle = xmnu_l + (g.w * let_main) / 2;
    int16_t value_middle = g.xv() + (g.w * let_add) / 2;
    draw_arrow(label_middle - 25, ytop, scale, 2);  // up
    draw_arrow(label_middle + 5, ytop, scale, 3);   // down
    draw_arrow(value_middle - 25, ytop, scale, 0);  // left
    draw_arrow(value_middle + 5, ytop, scale, 1);   // right
}

}  // namespace

void draw_menu() {
    set_menu_settings();
    message("Use menu to Change data.");  // also leaves the thin solid line
    settextstyle(DEFAULT_FONT, HORIZ_DIR, scale);
    MenuGeometry g = measure_menu();
    for (int16_t n = 0; n < maxn; ++n) {
        int16_t y = g.y(n);
        int16_t top = y - g.h / 2 - 4;
        int16_t bottom = y + g.h / 2 + 2;  // the next row's top edge
        setfillstyle(SOLID_FILL, n == 0 || n == maxn - 1 ? col_bord : col_mnu);
        bar(g.xl(), top, g.xr(), bottom);
        setcolor(col_line);
        rectangle(g.xl(), top, g.xr(), bottom);
        draw_row_texts(n, g, y);
        if (n == maxn - 1) draw_arrows(g, y);
    }
    setcolor(col_line);
    line(g.xd(), ymnu_l + g.h / 2 + 2, g.xd(), g.bottom());
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    rectangle(g.xl(), ymnu_l - g.h / 2 - 4, g.xr(), g.bottom());
}

Screen main_menu() {
    draw_menu();
    setvisualpage(1);  // main screen and menu appear at once, complete
    return Screen::menu_loop;
}

void draw_arrow(int16_t xleft, int16_t ytop, int16_t scale, int16_t whicharrow) {
    setfillstyle(SOLID_FILL, col_header);
    int16_t points[16];
    for (int k = 0; k < 8; ++k) {
        points[2 * k] = xleft + scale * arrowpolypoints[whicharrow][2 * k];
        points[2 * k + 1] = ytop + scale * arrowpolypoints[whicharrow][2 * k + 1];
    }
    fillpoly(8, points);
}

}  // namespace nascora
