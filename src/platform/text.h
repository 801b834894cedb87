// SPDX-License-Identifier: MIT
// Text in the two fonts: the box a text covers, and drawing it.
#pragma once

#include "platform/framebuffer.h"

namespace nascora::text {

// The box a text covers: every pixel drawn lies in it. The 8x8 font gives
// 8 x size pixels a character across and 8 x size down; the stroked font the
// sum of the scaled glyph widths across and the scaled height of the font.
struct Extent {
    int width;
    int height;
};

Extent measure(const TextStyle& style, const char* text);

// The smallest box that holds every pixel a text sets when drawn with the
// top left corner of its box at (left, top), clipped to the screen; empty
// when it sets none there (blanks only, or off the screen). A glyph that a
// side of the screen cuts through counts with all the rows it sets.
PixelBox glyph_box(const TextStyle& style, int left, int top, const char* text);

// The same box, and the text's first and last character that sets pixels
// anywhere (on the screen or off it); first > last when none does. With
// `rows` false, a text of the 8x8 font wholly on the screen gets a box
// exact across that spans the characters' whole height, and `rows_known`
// false: the rows it sets take a look at every character.
struct Glyphs {
    PixelBox box;
    int first = 0, last = -1;
    bool rows_known = true;
};
Glyphs glyphs_of(const TextStyle& style, int left, int top, const char* text, bool rows = true);

// Draws the text with the top left corner of its box at (left, top), setting
// only the pixels of the glyphs. Returns its glyphs as glyphs_of with `rows`
// false gives them.
Glyphs draw(Framebuffer& fb, const TextStyle& style, int left, int top, const char* text,
            uint8_t color);

// Font units to pixels for the stroked font at a size: the scale is
// size * kStrokeScaleNum / kStrokeScaleDen pixels a unit.
constexpr int kStrokeScaleNum = 9;
constexpr int kStrokeScaleDen = 20;
constexpr int stroke_pixels(int units, int size) {
    return units * size * kStrokeScaleNum / kStrokeScaleDen;
}

}  // namespace nascora::text
