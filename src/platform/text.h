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

// Draws the text with the top left corner of its box at (left, top), setting
// only the pixels of the glyphs.
void draw(Framebuffer& fb, const TextStyle& style, int left, int top, const char* text,
          uint8_t color);

// Font units to pixels for the stroked font at a size: the scale is
// size * kStrokeScaleNum / kStrokeScaleDen pixels a unit.
constexpr int kStrokeScaleNum = 9;
constexpr int kStrokeScaleDen = 20;
constexpr int stroke_pixels(int units, int size) {
    return units * size * kStrokeScaleNum / kStrokeScaleDen;
}

}  // namespace nascora::text
