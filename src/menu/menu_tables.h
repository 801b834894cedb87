// SPDX-License-Identifier: MIT
// The menu's settings, texts and arrow outlines. The month and day texts,
// which other screens read too, are declared in shell/shared.h.
#pragma once

#include <cstdint>

namespace nascora {

// Layout and colours, set by every menu drawing.
extern int16_t maxn;        // number of rows, 0 to maxn - 1
extern int16_t xmnu_l;      // x of the label texts
extern int16_t ymnu_l;      // y of the centre line of row 0
extern int16_t scale;       // menu font size and arrow multiplier
extern int16_t let_main;    // label column width, in letter widths
extern int16_t let_add;     // value column width, in letter widths
extern int16_t col_bord;    // bar of the title row and the arrow row
extern int16_t col_mnu;     // bar of the other rows, not selected
extern int16_t col_choice;  // bar of the selected row
extern int16_t col_txt;     // texts, not selected
extern int16_t col_txtch;   // texts of the selected row
extern int16_t col_header;  // title and arrow glyphs
extern int16_t col_line;    // row outlines, divider, outer frame

// Gives the thirteen settings their values.
void set_menu_settings();

// The title and the hint beside the three commands.
extern const char header[];
extern const char make[];

// One text per row, each 30 characters: the label padded with blanks.
constexpr int kMenuRows = 13;
constexpr int kLabelLength = 30;
extern const char* const main_str[kMenuRows];

// Four closed outlines of 8 points (x, y) in an 8 x 8 cell: left, right, up,
// down.
extern const int16_t arrowpolypoints[4][16];

}  // namespace nascora
