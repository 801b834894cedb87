// SPDX-License-Identifier: MIT
// Drawing semantics of the framebuffer: clipping, corner order, colour
// numbers, fill patterns, line styles and widths, polygons, pages.
#include <gtest/gtest.h>

#include "platform/framebuffer.h"
#include "support/pixels.h"

namespace nascora {
namespace {

using testing::all_color;
using testing::bounds;
using testing::bounds_of_color;
using testing::Box;
using testing::count_color;

// Each test starts with a new Framebuffer. page() follows the active page and returns a reference,
// so a test that compares before and after must copy it. drawn() bounds the pixels that are not 0,
// so anything painted in colour 0 is invisible to it.
class Drawing : public ::testing::Test {
protected:
    const Page& page() { return fb.page(fb.active_page()); }
    Box drawn() {
        return bounds(page(), [](uint8_t pixel) { return pixel != 0; });
    }
    Framebuffer fb;
};

TEST_F(Drawing, BarFillsInclusiveCornersInEitherOrderClippedToTheScreen) {
    struct Case {
        int l, t, r, b;
        Box expected;
    } cases[] = {
        {10, 20, 30, 40, {10, 20, 30, 40}},
        {30, 40, 10, 20, {10, 20, 30, 40}},
        {30, 20, 10, 40, {10, 20, 30, 40}},
        {5, 5, 5, 5, {5, 5, 5, 5}},
        {-10, -20, 3, 4, {0, 0, 3, 4}},
        {600, 340, 700, 400, {600, 340, 639, 349}},
        {700, 10, 800, 20, {}},
        {10, -30, 20, -1, {}},
    };
    for (const Case& c : cases) {
        fb.clear();
        fb.set_fill_style(1, 4);
        fb.bar(c.l, c.t, c.r, c.b);
        Box box = drawn();
        // When nothing was drawn the box is inverted, left beyond right, so that is tested instead
        // of equality with the empty Box.
        if (c.expected.empty()) {
            EXPECT_GT(box.left, box.right) << c.l << "," << c.t << "," << c.r << "," << c.b;
            continue;
        }
        EXPECT_EQ(box, c.expected) << c.l << "," << c.t << "," << c.r << "," << c.b;
        // The bounds alone would also fit an outline; this proves the whole box is filled.
        EXPECT_TRUE(all_color(page(), c.expected, 4));
    }
}

TEST_F(Drawing, ColourNumbersKeepTheirLowFourBits) {
    struct Case {
        int given;
        // The expected number is the given one modulo 16, also for negatives: 65 - 64 = 1, -4 + 16
        // = 12, -25 + 32 = 7.
        uint8_t drawn;
    } cases[] = {{65, 1}, {-4, 12}, {15, 15}, {16, 0}, {-63, 1}, {-25, 7}, {3, 3}};
    for (const Case& c : cases) {
        fb.set_color(c.given);
        EXPECT_EQ(fb.state().color, c.drawn) << c.given;
        fb.set_fill_style(1, c.given);
        EXPECT_EQ(fb.state().fill_color, c.drawn) << c.given;
        fb.put_pixel(7, 7, c.given);
        EXPECT_EQ(page().at(7, 7), c.drawn) << c.given;
    }
}

TEST_F(Drawing, CloseDotFillPaintsColourZeroWhereThePatternIsClear) {
    // White goes down first so that a pixel the pattern skipped would show as 15. The dots and the
    // black must then add up to all 4096 pixels.
    fb.set_fill_style(1, 15);
    fb.bar(0, 0, 63, 63);
    fb.set_fill_style(11, 8);
    fb.bar(0, 0, 63, 63);
    int dots = count_color(page(), {0, 0, 63, 63}, 8);
    int black = count_color(page(), {0, 0, 63, 63}, 0);
    EXPECT_GT(dots, 0);
    EXPECT_GT(black, dots);
    EXPECT_EQ(dots + black, 64 * 64) << "no white may survive under the pattern";
    // The pattern is tied to the screen, not to the bar: a second bar that
    // starts elsewhere continues the same dots.
    Page first = page();
    fb.bar(20, 20, 40, 40);
    EXPECT_EQ(testing::differing_pixels(first, page()), 0);
}

TEST_F(Drawing, SolidLineCoversBothEndsInEitherDirection) {
    fb.set_color(14);
    fb.line(10, 10, 20, 15);
    // A copy, since clear() wipes the page that page() refers to. The colour outlasts clear(), so
    // the second line is drawn in 14 too.
    Page forward = page();
    fb.clear();
    fb.line(20, 15, 10, 10);
    EXPECT_EQ(testing::differing_pixels(forward, page()), 0);
    EXPECT_EQ(page().at(10, 10), 14);
    EXPECT_EQ(page().at(20, 15), 14);
    // The line runs 10 across and 5 down, so x is the longer way: columns 10 to 20 make 11 pixels.
    EXPECT_EQ(count_color(page(), 14), 11) << "one pixel a column on a flat line";
}

TEST_F(Drawing, LinesClipToTheScreen) {
    fb.set_color(2);
    fb.line(-100, 5, 700, 5);
    EXPECT_TRUE(all_color(page(), {0, 5, 639, 5}, 2));
    fb.line(3, -50, 3, 400);
    EXPECT_TRUE(all_color(page(), {3, 0, 3, 349}, 2));
    // The line follows x = y and leaves at the bottom edge first, so (349, 349) is its last
    // visible pixel.
    fb.line(-50, -50, 1000, 1000);  // must not write outside the page
    EXPECT_EQ(page().at(349, 349), 2);
}

TEST_F(Drawing, DashedLineAlternatesDashesAndGaps) {
    fb.set_color(8);
    fb.set_line_style(3, 0, 1);
    fb.line(0, 0, 63, 0);
    int lit = count_color(page(), {0, 0, 63, 0}, 8);
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, 64);
    EXPECT_EQ(page().at(0, 0), 8) << "a dashed line starts with a dash";
    // The dashes repeat every 16 pixels.
    for (int x = 0; x < 48; ++x) EXPECT_EQ(page().at(x, 0), page().at(x + 16, 0)) << x;
}

TEST_F(Drawing, ThickLinesAreThreePixelsAcross) {
    fb.set_color(1);
    fb.set_line_style(0, 0, 3);
    fb.line(10, 10, 30, 10);
    // One row is added on either side of row 10, while the ends stay at 10 and 30: thickness does
    // not lengthen a line.
    EXPECT_EQ(drawn(), (Box{10, 9, 30, 11}));
    fb.clear();
    // A steep line is widened left and right instead, giving columns 49 to 51.
    fb.line(50, 20, 50, 40);
    EXPECT_EQ(drawn(), (Box{49, 20, 51, 40}));
    fb.clear();
    fb.line(10, 10, 40, 20);  // flat: thickened up and down
    // 30 across against 10 down counts as flat, so the rows grow from 10-20 to 9-21 and the
    // columns stay 10-40.
    EXPECT_EQ(drawn(), (Box{10, 9, 40, 21}));
}

TEST_F(Drawing, RectangleOutlinesInEitherCornerOrder) {
    fb.set_color(15);
    fb.rectangle(40, 30, 10, 20);
    EXPECT_EQ(drawn(), (Box{10, 20, 40, 30}));
    EXPECT_TRUE(all_color(page(), {10, 20, 40, 20}, 15));
    EXPECT_TRUE(all_color(page(), {10, 30, 40, 30}, 15));
    EXPECT_TRUE(all_color(page(), {10, 20, 10, 30}, 15));
    EXPECT_TRUE(all_color(page(), {40, 20, 40, 30}, 15));
    EXPECT_EQ(count_color(page(), {11, 21, 39, 29}, 15), 0) << "the inside stays";
}

TEST_F(Drawing, ThickRectangleIsABandOfThreeWithSquareCorners) {
    fb.set_color(6);
    fb.set_line_style(0, 0, 3);
    fb.rectangle(140, 62, 494, 242);
    // Each side is a band one pixel to either side of its corner coordinate, so 140 becomes 139 to
    // 141. Unlike a single thick line, the sides also reach out at the ends, which fills the
    // corners: the box starts at 139, 61. The inside begins at 142, 64.
    EXPECT_EQ(drawn(), (Box{139, 61, 495, 243}));
    EXPECT_TRUE(all_color(page(), {139, 61, 495, 63}, 6));
    EXPECT_TRUE(all_color(page(), {139, 241, 495, 243}, 6));
    EXPECT_TRUE(all_color(page(), {139, 61, 141, 243}, 6));
    EXPECT_TRUE(all_color(page(), {493, 61, 495, 243}, 6));
    EXPECT_EQ(count_color(page(), {142, 64, 492, 240}, 6), 0);
}

TEST_F(Drawing, FillpolyFillsTheInsideAndOutlinesInTheCurrentColour) {
    // The last point repeats the first to close the outline, so four corners are passed as five
    // points.
    const int16_t square[] = {10, 10, 20, 10, 20, 20, 10, 20, 10, 10};
    fb.set_fill_style(1, 9);
    fb.set_color(14);
    fb.fill_poly(5, square);
    // The fill shows from 11 to 19 only, because the outline in colour 14 covers the edge pixels.
    EXPECT_TRUE(all_color(page(), {11, 11, 19, 19}, 9));
    EXPECT_TRUE(all_color(page(), {10, 10, 20, 10}, 14));
    EXPECT_TRUE(all_color(page(), {10, 20, 20, 20}, 14));
    EXPECT_EQ(drawn(), (Box{10, 10, 20, 20}));

    // An arrow of the menu, in its 8 x 8 cell: filled and closed.
    fb.clear();
    // The tip is at (100, 104), the head spans rows 101 to 107 and the shaft rows 103 to 105.
    const int16_t arrow[] = {100, 104, 103, 101, 103, 103, 107, 103,
                             107, 105, 103, 105, 103, 107, 100, 104};
    fb.set_fill_style(1, 1);
    fb.set_color(1);
    fb.fill_poly(8, arrow);
    EXPECT_EQ(drawn(), (Box{100, 101, 107, 107}));
    // Row 104 lies between the shaft's edges at 103 and 105, so only the fill can light this
    // pixel.
    EXPECT_EQ(page().at(105, 104), 1) << "the shaft is filled";
    EXPECT_EQ(page().at(102, 104), 1) << "the head is filled";
    // Inside the bounding box but outside the polygon, so this fails if the whole cell were
    // filled.
    EXPECT_EQ(page().at(106, 101), 0) << "outside the head";
}

TEST_F(Drawing, PutpixelClipsToTheScreen) {
    fb.put_pixel(-1, 0, 15);
    // 640 is one past the last column. The count of 0 below also shows that it does not wrap to
    // the start of the next row.
    fb.put_pixel(640, 0, 15);
    fb.put_pixel(0, 350, 15);
    EXPECT_EQ(count_color(page(), 15), 0);
    fb.put_pixel(639, 349, 15);
    EXPECT_EQ(page().at(639, 349), 15);
}

TEST_F(Drawing, PagesAreDrawnAndShownIndependently) {
    fb.set_fill_style(1, 4);
    fb.bar(0, 0, 9, 9);
    fb.set_active_page(1);
    EXPECT_EQ(fb.visual_page(), 0);
    fb.set_fill_style(1, 2);
    fb.bar(0, 0, 9, 9);
    fb.clear();  // clears page 1 only
    EXPECT_EQ(count_color(fb.page(1), 0), kScreenWidth * kScreenHeight);
    EXPECT_TRUE(all_color(fb.page(0), {0, 0, 9, 9}, 4)) << "the hidden page keeps its picture";
    fb.set_visual_page(1);
    // Compares addresses: visible() gives the shown page itself, not a copy.
    EXPECT_EQ(&fb.visible(), &fb.page(1));
    fb.set_active_page(7);  // no such page: nothing changes
    EXPECT_EQ(fb.active_page(), 1);
}

}  // namespace
}  // namespace nascora

namespace nascora {
namespace {

TEST(DashedLine, DrawnEitherWayStartsItsPatternAtTheFirstPoint) {
    // Two framebuffers, because on one page the dashes of one line would fill gaps of the other.
    Framebuffer forward, backward;
    for (Framebuffer* fb : {&forward, &backward}) {
        fb->set_color(8);
        fb->set_line_style(3, 0, 1);
    }
    forward.line(10, 10, 60, 30);
    backward.line(60, 30, 10, 10);
    EXPECT_EQ(forward.page(0).at(10, 10), 8);
    EXPECT_EQ(backward.page(0).at(60, 30), 8);
    // Same pixels, mirrored pattern: the set of pixels a solid line covers is
    // the union of both.
    Framebuffer solid;
    solid.set_color(8);
    solid.line(60, 30, 10, 10);
    for (size_t i = 0; i < solid.page(0).pixels.size(); ++i) {
        // Each pixel lit by either dashed line must be on the solid one. This relies on a line
        // covering the same pixels in both directions, as `forward` is drawn the other way from
        // `solid`.
        if (forward.page(0).pixels[i] || backward.page(0).pixels[i]) {
            ASSERT_EQ(solid.page(0).pixels[i], 8) << "pixel " << i << " is off the line";
        }
    }
}

}  // namespace
}  // namespace nascora
