// SPDX-License-Identifier: MIT
// The birthday menu: its drawing, its row redraws and its key loop.
#pragma once

#include <cstdint>

#include "common/shared.h"

namespace nascora {

// How the key loop is entered: from the menu drawing, which resets the
// selection, or back from the instruction window, which keeps it.
enum class MenuEntry { fresh, resumed };

// Draws the menu on the active page and shows page 1.
Screen main_menu();
// The menu drawing without showing the page: settings, status text, rows,
// divider and frame, every birthday row showing "January" or "1".
void draw_menu();
// One arrow glyph: outline `whicharrow` of arrowpolypoints, its cell's top
// left corner at (xleft, ytop), enlarged `scale` times.
void draw_arrow(int16_t xleft, int16_t ytop, int16_t scale, int16_t whicharrow);

// The key loop; leaves for the instruction window, the prediction or the
// end screen.
Screen select(MenuEntry entry);
// Draws row `from` plain and row `to` highlighted; equal rows draw only the
// highlighted one.
void choice(int16_t from, int16_t to, int16_t month_h, int16_t month_w, int16_t day_h,
            int16_t day_w);
// Redraws the value column of the selected row after Left or Right; beeps on
// a command row.
void change_add(int16_t new_n, int16_t month_h, int16_t month_w, int16_t day_h, int16_t day_w);
// The menu as the key loop shows it on entering the instruction window: the
// four values held, row 1 selected. For when the picture under the window
// could not be saved.
void redraw_menu();

}  // namespace nascora
