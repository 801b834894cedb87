// SPDX-License-Identifier: MIT
#include "menu/menu_tables.h"
#include "platform/graphics.h"

namespace nascora {

// Holds the menu's layout and colours, zero until set_menu_settings runs, so draw_menu calls it
// before measuring any row.
int16_t maxn, xmnu_l, ymnu_l, scale, let_main, let_add;
int16_t col_bord, col_mnu, col_choice, col_txt, col_txtch, col_header, col_line;

void set_menu_settings() {
    maxn = 13;
    xmnu_l = 150;
    ymnu_l = 70;
    scale = 1;
    // With letters 8 wide, the values start at x = 150 + 28 * 8 = 374.
    let_main = 28;
    let_add = 15;
    col_bord = WHITE;
    col_mnu = DARKGRAY;
    col_choice = LIGHTGREEN;
    col_txt = WHITE;
    col_txtch = LIGHTRED;
    col_header = BLUE;
    col_line = BROWN;
}

}  // namespace nascora
