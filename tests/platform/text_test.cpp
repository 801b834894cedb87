// SPDX-License-Identifier: MIT
// Text in both fonts: extents, the six justifications, glyph pixels only.
#include <gtest/gtest.h>

#include <string>

#include "platform/framebuffer.h"
#include "support/pixels.h"

namespace nascora {
namespace {

using testing::bounds_of_color;
using testing::Box;

TEST(TextExtent, BitmapFontIsEightPixelsTimesTheSize) {
    Framebuffer fb;
    for (int size = 1; size <= 4; ++size) {
        fb.set_text_style(0, size);
        EXPECT_EQ(fb.text_height("H"), 8 * size);
        EXPECT_EQ(fb.text_width("W"), 8 * size);
        // The string has 51 characters of 8 pixels each. At size 4 that makes 1632, wider than the
        // page, so the width must not be cut at the screen edge.
        EXPECT_EQ(fb.text_width("Use LEFT or RIGHT arrows to move cursor. ESC abort."), 408 * size);
        EXPECT_EQ(fb.text_width(""), 0);
    }
}

// Where the box of a text lies for each justification, from the point given.
TEST(TextJustify, SixCasesPlaceTheBoxAroundThePoint) {
    struct Case {
        int h, v;
        // Edges are inclusive, so 16 x 8 pixels from (100, 50) end at (115, 57). Centring moves
        // the box back by half its size, to 92 or 46; right and bottom start it at 100 - 15 = 85
        // or 50 - 7 = 43.
        Box box;  // of "HH" (16 x 8) drawn at (100, 50)
    } cases[] = {
        {0, 2, {100, 50, 115, 57}},  // left, top
        {1, 2, {92, 50, 107, 57}},   // centre, top
        {2, 2, {85, 50, 100, 57}},   // right, top: ends at x
        {0, 1, {100, 46, 115, 53}},  // left, centre
        {1, 1, {92, 46, 107, 53}},   // centre, centre
        {0, 0, {100, 43, 115, 50}},  // left, bottom: ends at y
    };
    // Glyphs need not fill their cells. Drawn at the origin with the default justification, the
    // text gives the offsets of its pixels within the box, which are added to each expected
    // corner.
    Framebuffer reference;
    reference.set_color(15);
    reference.out_text(0, 0, "HH");
    Box glyphs = bounds_of_color(reference.page(0), 15);
    ASSERT_FALSE(glyphs.empty());
    for (const Case& c : cases) {
        Framebuffer fb;
        fb.set_color(15);
        fb.set_text_justify(c.h, c.v);
        fb.out_text(100, 50, "HH");
        Box drawn = bounds_of_color(fb.page(0), 15);
        EXPECT_EQ(drawn, (Box{c.box.left + glyphs.left, c.box.top + glyphs.top,
                              c.box.left + glyphs.right, c.box.top + glyphs.bottom}))
            << "justify " << c.h << "," << c.v;
    }
}

TEST(TextDrawing, SetsOnlyGlyphPixelsSoBlanksChangeNothing) {
    Framebuffer fb;
    // Filling with color 3 leaves no pixel of color 0 beforehand, so the final count of color 0
    // covers the glyph pixels alone.
    fb.set_fill_style(1, 3);
    fb.bar(0, 0, 639, 349);
    Page before = fb.page(0);
    fb.set_color(0);
    fb.out_text(50, 50, "      ");
    EXPECT_EQ(testing::differing_pixels(before, fb.page(0)), 0);
    fb.out_text(50, 50, "A B");
    int changed = testing::differing_pixels(before, fb.page(0));
    EXPECT_GT(changed, 0);
    EXPECT_EQ(changed, testing::count_color(fb.page(0), 0))
        << "every changed pixel is a glyph pixel";
}

TEST(TextDrawing, SizeNDrawsEachGlyphPixelAsABlock) {
    Framebuffer small, large;
    small.set_color(15);
    small.out_text(0, 0, "Ag");
    large.set_color(15);
    large.set_text_style(0, 3);
    large.out_text(0, 0, "Ag");
    // Two glyphs at size 3 cover 48 x 24 pixels. Integer division maps each 3 x 3 block to one
    // small pixel, (47, 23) to (15, 7), so blanks are compared too.
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 48; ++x) {
            ASSERT_EQ(large.page(0).at(x, y), small.page(0).at(x / 3, y / 3)) << x << "," << y;
        }
    }
}

TEST(TextDrawing, TextClipsAtTheScreenEdges) {
    Framebuffer fb;
    fb.set_color(15);
    fb.set_text_style(1, 10);
    fb.out_text(600, 330, "WWWW");
    fb.set_text_style(0, 10);
    // Each glyph is 80 pixels square here, so the first W straddles the left and top edges.
    fb.out_text(-40, -40, "WWWW");
    EXPECT_GT(testing::count_color(fb.page(0), 15), 0);
}

// Every glyph of the stroked font lies inside the box its extent gives.
TEST(StrokedFont, EveryCharacterLiesInsideItsExtentAtEverySize) {
    for (int size = 1; size <= 10; ++size) {
        for (int c = 33; c < 127; ++c) {
            std::string text = std::string("[") + char(c) + "]";
            Framebuffer fb;
            fb.set_color(15);
            fb.set_text_style(1, size);
            // Starting at 100 leaves room to the left and above, where a stray stroke would show
            // instead of being clipped.
            fb.out_text(100, 100, text.c_str());
            Box drawn = bounds_of_color(fb.page(0), 15);
            ASSERT_FALSE(drawn.empty()) << text;
            int width = fb.text_width(text.c_str());
            int height = fb.text_height(text.c_str());
            EXPECT_GE(drawn.left, 100) << text << " size " << size;
            EXPECT_GE(drawn.top, 100) << text << " size " << size;
            // The extent is a count of pixels, so the last column allowed is 100 + width - 1.
            EXPECT_LT(drawn.right, 100 + width) << text << " size " << size;
            EXPECT_LT(drawn.bottom, 100 + height) << text << " size " << size;
        }
    }
}

TEST(StrokedFont, GrowsWithTheSize) {
    Framebuffer fb;
    int last_width = 0, last_height = 0;
    for (int size = 1; size <= 10; ++size) {
        fb.set_text_style(1, size);
        EXPECT_GT(fb.text_width("Nascora ?"), last_width);
        EXPECT_GT(fb.text_height("Nascora ?"), last_height);
        last_width = fb.text_width("Nascora ?");
        last_height = fb.text_height("Nascora ?");
    }
}

}  // namespace
}  // namespace nascora
