// SPDX-License-Identifier: MIT
// The menu drawing: its texts and settings, rows, divider, frame, title,
// value texts and arrow glyphs, and what it leaves for the key loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/main_screen.h"
#include "menu/menu.h"
#include "menu/menu_run.h"
#include "menu/menu_tables.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "support/pixels.h"

namespace nascora {
namespace {

using testing::all_color;
using testing::bounds_in;
using testing::Box;
using testing::menu_row_y;
using testing::shows_value;

// Gives the live page, not a copy, so a test sees what is on it at the moment it looks.
const Page& page1() {
    return framebuffer().page(1);
}

// Runs the main screen and the menu drawing, then `check` on page 1.
void with_menu_drawn(const std::function<void()>& check) {
    // The main screen comes first because the menu is drawn over it. `check` runs inside the run,
    // while the page and the drawing state are as the menu left them.
    testing::run_with("", [&] {
        main_screen();
        EXPECT_EQ(main_menu(), Screen::menu_loop);
        check();
    });
}

TEST(MenuTables, EveryRowTextIsItsLabelPaddedToThirtyCharacters) {
    const char* labels[kMenuRows] = {
        "",
        "INSTRUCTION",
        "",
        "HUSBAND'S BIRTHDAY (Month)",
        "HUSBAND'S BIRTHDAY (Date)",
        "",
        "WIFE'S BIRTHDAY (Month)",
        "WIFE'S BIRTHDAY (Date)",
        "",
        "MAKE PICTURE",
        "",
        "EXIT",
        "",
    };
    for (int n = 0; n < kMenuRows; ++n) {
        std::string label = labels[n];
        // The padding is an unsigned subtraction, so a label must not exceed 30 characters. The
        // longest here, HUSBAND'S BIRTHDAY (Month), has 26 and gets 4 blanks; an empty label gives
        // a row of 30 blanks.
        EXPECT_EQ(std::string(main_str[n]), label + std::string(30 - label.size(), ' '))
            << "row " << n;
    }
    EXPECT_STREQ(header, "M E N U");
    EXPECT_STREQ(make, "RETURN to make");
}

// The drawing sets its thirteen settings each time it runs: drawn again
// after each was spoilt, the menu has the settings of the first time, whose
// values the drawing and key tests show.
TEST(MenuDrawing, SetsAllThirteenSettingsEveryTime) {
    int16_t* const settings[] = {&maxn,      &xmnu_l,     &ymnu_l,  &scale,      &let_main,
                                 &let_add,   &col_bord,   &col_mnu, &col_choice, &col_txt,
                                 &col_txtch, &col_header, &col_line};
    with_menu_drawn([&] {
        std::vector<int16_t> values;
        for (int16_t* setting : settings) values.push_back(*setting);
        for (int16_t* setting : settings) *setting = -1;
        main_menu();
        for (size_t k = 0; k < values.size(); ++k)
            EXPECT_EQ(*settings[k], values[k]) << "setting " << k;
    });
}

TEST(MenuDrawing, RowsDividerAndThickFrame) {
    with_menu_drawn([] {
        for (int n = 0; n < 13; ++n) {
            int y = menu_row_y(n);
            uint8_t bar = n == 0 || n == 12 ? WHITE : DARKGRAY;
            EXPECT_EQ(page1().at(145, y), bar) << "bar of row " << n;
            EXPECT_TRUE(all_color(page1(), {142, y + 6, 492, y + 6}, BROWN))
                << "outline between row " << n << " and the next";
        }
        EXPECT_TRUE(all_color(page1(), {364, 76, 364, 244}, BROWN))
            << "the divider runs unbroken from row 0's bottom edge through the arrow row";
        // The title is at most 56 pixels wide and centred on x = 318, so it ends near 346 and
        // cannot hide a divider at 364.
        EXPECT_EQ(page1().at(364, 70), WHITE) << "no divider in the title row";
        // The thick frame from (140, 62) to (494, 242), three pixels across.
        EXPECT_TRUE(all_color(page1(), {139, 61, 495, 63}, BROWN));
        // A thick line reaches one pixel to either side of its coordinate: the edge at y = 242
        // fills rows 241 to 243, and the one at x = 494 fills columns 493 to 495.
        EXPECT_TRUE(all_color(page1(), {139, 241, 495, 243}, BROWN));
        EXPECT_TRUE(all_color(page1(), {139, 61, 141, 243}, BROWN));
        EXPECT_TRUE(all_color(page1(), {493, 61, 495, 243}, BROWN));
        // This pixel and the next lie just outside the frame, one above its top row 61 and one
        // left of its column 139, so a thicker frame would fail here.
        EXPECT_EQ(page1().at(300, 60), LIGHTGRAY);
        EXPECT_EQ(page1().at(138, 150), LIGHTGRAY);
    });
}

TEST(MenuDrawing, TitleLabelsAndValueTexts) {
    testing::run_with("", [] {
        // Values other than zero make sure that the menu shows the first month and day whatever it
        // finds in these variables.
        month_h = 5, day_h = 9, month_w = 11, day_w = 30;  // as a graph screen leaves them
        main_screen();
        main_menu();
        Box title = bounds_in(page1(), {142, 63, 492, 75}, BLUE);
        EXPECT_NEAR((title.left + title.right) / 2.0, 318, 1.0) << "M E N U centred on x 318";
        // The blanks between the letters count too: seven characters of 8 pixels make 56.
        EXPECT_LE(title.right - title.left + 1, 56) << "seven letters of 8 pixels";
        EXPECT_TRUE(all_color(page1(), {142, 64, 492, 64}, WHITE)) << "title drawn one pixel low";

        struct Value {
            int row;
            const char* text;
        } values[] = {{1, "RETURN to make"}, {3, "January"}, {4, "1"},
                      {6, "January"},        {7, "1"},       {9, "RETURN to make"},
                      {11, "RETURN to make"}};
        for (const Value& v : values)
            EXPECT_TRUE(shows_value(page1(), v.row, v.text, WHITE)) << v.row;

        // Labels stay left of the divider, values left of the frame.
        for (int n = 1; n < 12; ++n) {
            int y = menu_row_y(n);
            // Stops at x = 363, one short of the divider, and covers only the bar's own rows, y -
            // 7 to y + 5, since the outline is at y + 6.
            Box label = bounds_in(page1(), {142, y - 7, 363, y + 5}, WHITE);
            if (!label.empty()) {
                // The longest label has 26 characters, or 208 pixels, which from `xmnu_l` = 150
                // end at x = 357. Rows without a label give an empty box and are passed over.
                EXPECT_LE(label.right, 357) << "row " << n;
            }
            Box value = bounds_in(page1(), {365, y - 7, 492, y + 5}, WHITE);
            if (!value.empty()) {
                // RETURN to make, the longest value, has 14 characters or 112 pixels; ending at
                // 485 it starts at 374, clear of the divider.
                EXPECT_LE(value.right, 485) << "row " << n;
            }
        }
        int y2 = menu_row_y(2);
        EXPECT_TRUE(bounds_in(page1(), {142, y2 - 7, 492, y2 + 5}, WHITE).empty())
            << "a blank row shows its bar only";
    });
}

TEST(MenuDrawing, FourArrowGlyphsInTheBottomRow) {
    with_menu_drawn([] {
        // Each arrow's bounding cell, a pixel of its outline that the arrow
        // pointing the other way lacks, and that arrow's pixel.
        struct Arrow {
            // Up and down are 7 pixels wide and 8 high, left and right 8 wide and 7 high. An arrow
            // and its opposite therefore have the same bounds, and only the two single pixels tell
            // them apart.
            Box cell;
            int on_x, on_y, off_x, off_y;
        } arrows[] = {
            {{237, 232, 243, 239}, 237, 235, 237, 236},  // up: wide at row 3
            {{267, 232, 273, 239}, 267, 236, 267, 235},  // down: wide at row 4
            {{409, 233, 416, 239}, 412, 233, 413, 233},  // left: its barb at x 3
            {{439, 233, 446, 239}, 443, 233, 442, 233},  // right: its barb at x 4
        };
        int blue_in_cells = 0;
        for (const Arrow& a : arrows) {
            // Equal bounds mean that the glyph touches all four sides of its cell, so a shift by
            // one pixel fails.
            EXPECT_EQ(bounds_in(page1(), a.cell, BLUE), a.cell);
            EXPECT_EQ(page1().at(a.on_x, a.on_y), BLUE);
            EXPECT_NE(page1().at(a.off_x, a.off_y), BLUE);
            blue_in_cells += testing::count_color(page1(), a.cell, BLUE);
        }
        // The whole bottom row must hold exactly as many blue pixels as the four cells together,
        // so a stray one anywhere else in it shows up.
        EXPECT_EQ(testing::count_color(page1(), {142, 231, 492, 240}, BLUE), blue_in_cells)
            << "nothing blue outside the four cells";
    });
}

TEST(MenuDrawing, ShowsPageOneAndLeavesTheStateTheRowRedrawsRelyOn) {
    Page status = testing::status_line("Use menu to Change data.");
    with_menu_drawn([&] {
        EXPECT_EQ(framebuffer().visual_page(), 1);
        // The key loop redraws single rows with whatever font, alignment and line width are set at
        // that time, so the state after the last drawing step matters as much as the picture.
        const DrawState& state = framebuffer().state();
        EXPECT_EQ(state.text.font, DEFAULT_FONT);
        EXPECT_EQ(state.text.size, 1);
        EXPECT_EQ(state.justify_h, LEFT_TEXT);
        EXPECT_EQ(state.justify_v, CENTER_TEXT);
        EXPECT_EQ(state.thickness, THICK_WIDTH);
        EXPECT_TRUE(testing::same_status(page1(), status));
    });
}

}  // namespace
}  // namespace nascora
