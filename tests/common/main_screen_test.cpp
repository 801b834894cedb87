// SPDX-License-Identifier: MIT
// The main screen frame: panels, outlines and banner on page 1 while page 0
// stays in view.
#include "common/main_screen.h"

#include <gtest/gtest.h>

#include "menu/menu.h"
#include "menu/menu_run.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "support/pixels.h"
#include "support/program_run.h"

namespace nascora {
namespace {

using testing::all_color;
using testing::Box;

const Page& page1() {
    return framebuffer().page(1);
}

TEST(MainScreen, DrawsTheFrameOnAClearedPageOneWhilePageZeroStaysInView) {
    testing::run_with("", [] {
        // Red is in none of the frame's parts, so any of it left afterwards is old content that
        // was not cleared. Page 0 is made active again below so that main_screen() has to select
        // page 1 itself.
        setactivepage(1);  // what a graph screen might have left
        setfillstyle(SOLID_FILL, RED);
        bar(0, 0, MaxX, MaxY);
        setactivepage(0);
        EXPECT_EQ(main_screen(), Screen::menu);
        EXPECT_EQ(framebuffer().active_page(), 1);
        EXPECT_EQ(framebuffer().visual_page(), 0);
        EXPECT_EQ(testing::count_color(page1(), RED), 0) << "page 1 cleared first";

        // Boxes include both their corners, so {0, 0, 639, 0} is one full row of 640 pixels. Down
        // the screen, the top bar ends at row 29, the working area takes rows 30 to 278 and the
        // bottom panel starts with its frame at row 279.
        struct Region {
            Box box;
            uint8_t color;
            const char* what;
        } regions[] = {
            {{0, 0, 639, 0}, WHITE, "outer frame, top"},
            {{0, 349, 639, 349}, WHITE, "outer frame, bottom"},
            {{0, 0, 0, 349}, WHITE, "outer frame, left"},
            {{639, 0, 639, 349}, WHITE, "outer frame, right"},
            {{1, 1, 638, 2}, LIGHTBLUE, "top bar above its inner frame"},
            {{5, 3, 634, 3}, WHITE, "top inner frame"},
            {{5, 27, 634, 27}, WHITE, "top inner frame, bottom"},
            {{6, 4, 633, 26}, LIGHTBLUE, "inside the top inner frame"},
            {{1, 28, 638, 29}, LIGHTBLUE, "top bar below its inner frame"},
            {{1, 30, 638, 30}, LIGHTGRAY, "row 30 belongs to the working area"},
            {{1, 31, 638, 278}, LIGHTGRAY, "working area"},
            {{0, 279, 639, 279}, WHITE, "bottom panel frame, top"},
            {{1, 280, 638, 281}, LIGHTBLUE, "bottom panel above its inner frame"},
            {{5, 282, 634, 282}, WHITE, "bottom inner frame, top"},
            {{5, 334, 634, 334}, WHITE, "bottom inner frame, bottom"},
            {{5, 282, 5, 334}, WHITE, "bottom inner frame, left"},
            {{634, 282, 634, 334}, WHITE, "bottom inner frame, right"},
            {{1, 335, 638, 348}, LIGHTBLUE, "bottom panel below its inner frame"},
        };
        for (const Region& r : regions) EXPECT_TRUE(all_color(page1(), r.box, r.color)) << r.what;

        // The banner, 62 letters of 8 pixels centred on (319, 309): x 71 to
        // 566, rows 305 to 312, and nothing else white inside the frame.
        Box banner = testing::bounds_in(page1(), {6, 283, 633, 333}, WHITE);
        // 62 letters of 8 pixels make 496, and 319 - 248 gives 71 as the first column, 566 as the
        // last. Letters need not fill their cells, so the edges are checked as ranges.
        EXPECT_GE(banner.left, 71);
        EXPECT_LE(banner.left, 73);
        EXPECT_LE(banner.right, 566);
        EXPECT_GE(banner.right, 560);
        EXPECT_GE(banner.top, 305);
        EXPECT_LE(banner.bottom, 312);
    });
}

TEST(MainScreen, TheStatusLineSparesTheBottomInnerFrame) {
    testing::run_with("", [] {
        // The order matters: the frame comes first and the menu's status line is drawn over its
        // lower rows. Rows 335 and 336 must stay light blue between the inner frame and the bar.
        main_screen();
        main_menu();
        EXPECT_TRUE(all_color(page1(), {5, 334, 634, 334}, WHITE));
        EXPECT_TRUE(all_color(page1(), {1, 335, 638, 336}, LIGHTBLUE));
        // This pixel was light blue in the bare frame, so red here shows that the bar really was
        // drawn and the two checks above were not passed for lack of it.
        EXPECT_EQ(page1().at(3, 345), RED) << "the status bar covers rows 337 to 349";
    });
}

}  // namespace
}  // namespace nascora
