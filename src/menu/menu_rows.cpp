// SPDX-License-Identifier: MIT
// Redrawing single rows of the menu as the selection and the values change.
// Text style and justification are the ones the menu drawing left.
#include "common/keys.h"
#include "menu/menu.h"
#include "menu/menu_geometry.h"
#include "menu/menu_tables.h"
#include "platform/graphics.h"

namespace nascora {

namespace {

bool is_command_row(int16_t n) {
    return n == 1 || n == 9 || n == 11;
}

// The value a birthday row shows, or nullptr for any other row.
const char* birthday_text(int16_t n, int16_t month_h, int16_t month_w, int16_t day_h,
                          int16_t day_w) {
    switch (n) {
        case 3:
            return month_str[month_h];
        case 4:
            return day_str[day_h];
        case 6:
            return month_str[month_w];
        case 7:
            return day_str[day_w];
        default:
            return nullptr;
    }
}

// One row inside its outline, which stays, as do the columns just inside
// the outline's left and right edges.
void draw_row(int16_t n, int16_t bar_color, int16_t text_color, int16_t month_h, int16_t month_w,
              int16_t day_h, int16_t day_w) {
    MenuGeometry g = measure_menu();
    int16_t y = g.y(n);
    int16_t top = y - g.h / 2 - 3;
    int16_t bottom = top + g.h + 4;
    setfillstyle(SOLID_FILL, bar_color);
    bar(xmnu_l - 8, top, g.xr() - 2, bottom);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(col_line);
    line(g.xd(), top, g.xd(), bottom);  // the divider's piece the bar covered
    setcolor(text_color);
    outtextxy(xmnu_l, y, main_str[n]);  // its trailing blanks spare the divider
    if (is_command_row(n)) outtextxy(g.xv(), y, make);
    if (const char* value = birthday_text(n, month_h, month_w, day_h, day_w))
        outtextxy(g.xv(), y, value);
}

}  // namespace

void choice(int16_t from, int16_t to, int16_t month_h, int16_t month_w, int16_t day_h,
            int16_t day_w) {
    if (from != to) draw_row(from, col_mnu, col_txt, month_h, month_w, day_h, day_w);
    draw_row(to, col_choice, col_txtch, month_h, month_w, day_h, day_w);
}

// Drawn in the colour in force: the text colour of the highlighted row,
// which the last pass of choice set.
void change_add(int16_t new_n, int16_t month_h, int16_t month_w, int16_t day_h, int16_t day_w) {
    if (is_command_row(new_n)) {
        signal();  // a command has no value to change
        return;
    }
    MenuGeometry g = measure_menu();
    int16_t y = g.y(new_n);
    setfillstyle(SOLID_FILL, col_choice);
    bar(g.xv() - 9, y - g.h / 2 - 3, g.xr() - 2, y + g.h / 2 + 1);
    if (const char* value = birthday_text(new_n, month_h, month_w, day_h, day_w))
        outtextxy(g.xv(), y, value);
}

// A birthday row looks the same after any history of moves and changes once
// the selection has left it: the menu drawing redrawn plain with its value.
// The command rows drawn plain look as the menu drawing left them.
void redraw_menu() {
    draw_menu();
    static const int16_t birthday_rows[] = {3, 4, 6, 7};
    for (int16_t n : birthday_rows) draw_row(n, col_mnu, col_txt, month_h, month_w, day_h, day_w);
    choice(1, 1, month_h, month_w, day_h, day_w);
}

}  // namespace nascora
