// SPDX-License-Identifier: MIT
#include "menu/menu_tables.h"

#include "common/shared.h"

namespace nascora {

// Holds the constant texts and arrow outlines the menu draws by index. The headers' extern
// declarations give these const arrays external linkage, so other files can use them.
const char* const month_str[12] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

const char* const day_str[31] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
                                 "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22",
                                 "23", "24", "25", "26", "27", "28", "29", "30", "31"};

const char header[] = "M E N U";
const char make[] = "RETURN to make";

namespace {
const char blank_row[] = "                              ";
}  // namespace

// Position is the row number: the key loop and the row drawing test for 1, 3, 4, 6, 7, 9 and 11,
// so moving a row means changing those tests too.
const char* const main_str[kMenuRows] = {
    blank_row,
    "INSTRUCTION                   ",
    blank_row,
    "HUSBAND'S BIRTHDAY (Month)    ",
    "HUSBAND'S BIRTHDAY (Date)     ",
    blank_row,
    "WIFE'S BIRTHDAY (Month)       ",
    "WIFE'S BIRTHDAY (Date)        ",
    blank_row,
    "MAKE PICTURE                  ",
    blank_row,
    "EXIT                          ",
    blank_row,
};

// draw_arrow scales each pair and adds the corner: at (100, 50) with scale 1, the left arrow's tip
// is (100, 54).
const int16_t arrowpolypoints[4][16] = {
    {0, 4, 3, 1, 3, 3, 7, 3, 7, 5, 3, 5, 3, 7, 0, 4},  // left
    {7, 4, 4, 1, 4, 3, 0, 3, 0, 5, 4, 5, 4, 7, 7, 4},  // right
    {3, 0, 6, 3, 4, 3, 4, 7, 2, 7, 2, 3, 0, 3, 3, 0},  // up
    {3, 7, 6, 4, 4, 4, 4, 0, 2, 0, 2, 4, 0, 4, 3, 7},  // down
};

}  // namespace nascora
