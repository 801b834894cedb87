// SPDX-License-Identifier: MIT
// The graph screen: a bar per day from the centre line, the dashed reference
// lines, the labels and the four side boxes.
#include <gtest/gtest.h>

#include <string>

#include "common/shared.h"
#include "common/status_line.h"
#include "graph_picture.h"
#include "platform/platform.h"
#include "prediction/prediction.h"
#include "support/program_run.h"

namespace nascora {
namespace {

using testing::Box;
using testing::kBottomReference;
using testing::kCentreLine;
using testing::kTopReference;
using testing::Reference;

struct Birthdays {
    int16_t month_h, day_h, month_w, day_w;
};

// The graph drawn for the selection, over a page painted magenta so that
// whatever the graph leaves alone shows.
Page graph_of(const Birthdays& b) {
    Page page;
    testing::run_with("", [&] {
        setfillstyle(SOLID_FILL, MAGENTA);
        bar(0, 0, MaxX, MaxY);
        month_h = b.month_h;
        day_h = b.day_h;
        month_w = b.month_w;
        day_w = b.day_w;
        EXPECT_EQ(calc_days(month_h, month_w, day_h, day_w), Screen::cursor);
        page = framebuffer().page(0);
    });
    return page;
}

// Rows between the reference lines of column x as the bar of difference d
// draws them: white at the centre line, light blue above it for a positive
// d, light red below it for a negative one, cyan elsewhere.
void expect_bar(const Page& page, int x, int d) {
    for (int y = kTopReference + 1; y < kBottomReference; ++y) {
        uint8_t expected = CYAN;
        if (y == kCentreLine) {
            expected = WHITE;
        } else if (d > 0 && y < kCentreLine && y >= kCentreLine - d) {
            expected = LIGHTBLUE;
        } else if (d < 0 && y > kCentreLine && y <= kCentreLine - d) {
            expected = LIGHTRED;
        }
        ASSERT_EQ(page.at(x, y), expected) << "column " << x << ", row " << y << ", d " << d;
    }
}

// Day p stands in column 136 + p, so the cursor's readout of column c, day
// c - 136, names the bar under it: 1 January in column 137, 31 December in
// column 501; column 502 carries none.
TEST(PredictionGraph, EachDayHasItsBarInColumn136PlusDay) {
    const Birthdays cases[] = {{0, 0, 0, 0}, {1, 30, 0, 0}, {3, 9, 0, 10}, {11, 30, 5, 14}};
    for (const Birthdays& b : cases) {
        Page page = graph_of(b);
        for (int p = 1; p <= 365; ++p) expect_bar(page, 136 + p, year_h[p] - year_w[p]);
        EXPECT_TRUE(
            testing::all_color(page, {502, kTopReference + 1, 502, kBottomReference - 1}, CYAN));
    }
}

TEST(PredictionGraph, BothBirthdaysOnFirstJanuary) {
    Page page = graph_of({0, 0, 0, 0});
    expect_bar(page, 137, -99);  // 1 January: husband 0, wife 99
    expect_bar(page, 138, 2);    // 2 January: husband 100, wife 98
    expect_bar(page, 501, -1);   // 31 December: husband 2, wife 3
}

// Husband 10 April (day 100), wife 11 January (day 11): on day 101 the
// husband stands at 100 and the wife at 0, so the bar reaches the top
// reference line, whose dash covers its end.
TEST(PredictionGraph, DashesLieOverTheBarsAndEndAtTheReferenceLine) {
    Page page = graph_of({3, 9, 0, 10});
    ASSERT_EQ(year_h[101] - year_w[101], 100);
    expect_bar(page, 237, 100);
    EXPECT_EQ(page.at(237, kTopReference), DARKGRAY);

    for (int y : {kTopReference, kBottomReference}) {
        EXPECT_EQ(page.at(137, y), DARKGRAY) << "the dashes start on the first column";
        int dashes = 0;
        for (int x = 137; x <= 502; ++x) {
            uint8_t pixel = page.at(x, y);
            dashes += pixel == DARKGRAY;
            EXPECT_TRUE(pixel == DARKGRAY || pixel == CYAN || pixel == LIGHTBLUE ||
                        pixel == LIGHTRED)
                << x << ", " << y;
        }
        EXPECT_GT(dashes, 150);
        EXPECT_LT(dashes, 215);
    }
    Box gray = testing::bounds_of_color(page, DARKGRAY);
    EXPECT_EQ(gray.top, kTopReference);
    EXPECT_EQ(gray.bottom, kBottomReference);
    EXPECT_GE(gray.left, 137);
    EXPECT_LE(gray.right, 502);
}

TEST(PredictionGraph, FramePlotAreaAndWhatStaysUntouched) {
    Page page = graph_of({4, 20, 8, 3});
    using testing::all_color;
    // The black frame, 3 pixels wide round (135, 40) to (504, 269).
    EXPECT_TRUE(all_color(page, {134, 39, 505, 41}, BLACK));
    EXPECT_TRUE(all_color(page, {134, 268, 505, 270}, BLACK));
    EXPECT_TRUE(all_color(page, {134, 39, 136, 270}, BLACK));
    EXPECT_TRUE(all_color(page, {503, 39, 505, 270}, BLACK));
    // Cyan plot area rows above and below the reference lines.
    EXPECT_TRUE(all_color(page, {137, 42, 502, 53}, CYAN));
    EXPECT_TRUE(all_color(page, {137, 255, 502, 267}, CYAN));
    // Light gray between the frame and the side boxes, and round the panel.
    EXPECT_TRUE(all_color(page, {506, 30, 518, 279}, LIGHTGRAY));
    EXPECT_TRUE(all_color(page, {3, 271, 638, 279}, LIGHTGRAY));
    // The banner, the left edge and the bottom panel above the status line
    // keep what was there.
    EXPECT_TRUE(all_color(page, {0, 0, 639, 29}, MAGENTA));
    EXPECT_TRUE(all_color(page, {0, 30, 2, 336}, MAGENTA));
    EXPECT_TRUE(all_color(page, {639, 30, 639, 336}, MAGENTA));
    EXPECT_TRUE(all_color(page, {0, 280, 639, 336}, MAGENTA));
}

TEST(PredictionGraph, StatusLineNamesTheKeys) {
    Page graph = graph_of({0, 0, 0, 0});
    testing::run_with("", [&] {
        message("Use LEFT or RIGHT arrows to move cursor. ESC abort.");
        EXPECT_EQ(testing::differences_inside(graph, framebuffer().page(0), {0, 337, 639, 349}), 0);
    });
}

TEST(PredictionGraph, ScaleAndSexLabels) {
    Page page = graph_of({0, 0, 0, 0});
    Reference expected;
    expected.box({3, 30, 133, 279}, LIGHTGRAY);
    expected.text(130, 54, RIGHT_TEXT, "100%", BLACK)
        .text(130, 154, RIGHT_TEXT, "50/50", BLACK)
        .text(130, 254, RIGHT_TEXT, "100%", BLACK);
    expected.text(68, 104, CENTER_TEXT, "BOY", WHITE, 2)
        .text(68, 204, CENTER_TEXT, "GIRL", WHITE, 2);
    expected.text(69, 105, CENTER_TEXT, "BOY", BLUE, 2).text(69, 205, CENTER_TEXT, "GIRL", BLUE, 2);
    EXPECT_EQ(testing::differences_inside(page, expected.page(), {3, 30, 133, 279}), 0);
}

// The birthdays show as selected, 31 February included, with the day at
// x = 529 and the month at x = 549; boxes 3 and 4 stay empty.
TEST(PredictionGraph, SideBoxesShowTheBirthdaysAsSelected) {
    struct Case {
        Birthdays b;
        const char *h_day, *h_month, *w_day, *w_month;
    };
    const Case cases[] = {{{2, 14, 1, 30}, "15", "March", "31", "February"},
                          {{11, 30, 8, 0}, "31", "December", "1", "September"}};
    for (const Case& c : cases) {
        Page page = graph_of(c.b);
        Reference expected;
        expected.box({519, 78, 629, 228}, LIGHTGRAY);
        for (int k = 0; k < 4; ++k) {
            int top = 78 + 40 * k;
            expected.box({519, top, 629, top + 30}, WHITE)
                .box({520, top + 1, 628, top + 29}, BLUE)
                .box({523, top + 3, 625, top + 27}, WHITE)
                .box({524, top + 4, 624, top + 26}, BLUE);
        }
        expected.text(539, 89, LEFT_TEXT, "Husband:")
            .text(529, 99, LEFT_TEXT, c.h_day)
            .text(549, 99, LEFT_TEXT, c.h_month);
        expected.text(539, 129, LEFT_TEXT, "Wife:")
            .text(529, 139, LEFT_TEXT, c.w_day)
            .text(549, 139, LEFT_TEXT, c.w_month);
        EXPECT_EQ(testing::differences_inside(page, expected.page(), {519, 78, 629, 228}), 0)
            << c.h_month;
    }
}

TEST(PredictionGraph, LeavesTheDrawingStateTheCursorReliesOn) {
    testing::run_with("", [] {
        calc_days(0, 0, 0, 0);
        const DrawState& state = framebuffer().state();
        EXPECT_EQ(state.color, WHITE);
        EXPECT_EQ(state.fill_pattern, SOLID_FILL);
        EXPECT_EQ(state.fill_color, BLUE);
        EXPECT_EQ(state.line_style, SOLID_LINE);
        EXPECT_EQ(state.thickness, NORM_WIDTH);
        EXPECT_EQ(state.text.font, DEFAULT_FONT);
        EXPECT_EQ(state.text.size, 1);
        EXPECT_EQ(state.justify_h, LEFT_TEXT);
        EXPECT_EQ(state.justify_v, CENTER_TEXT);
    });
}

}  // namespace
}  // namespace nascora
