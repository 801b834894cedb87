// SPDX-License-Identifier: MIT
// The two fonts, as tables the build generates from Debian's font files.
#pragma once

#include <cstdint>

namespace nascora::fonts {

// 8x8 bitmap glyphs by character code (Latin-1), one byte a row, bit 7 the
// leftmost pixel.
extern const uint8_t kBitmap8x8[256][8];

// The triplex stroked font, characters ' ' to '~'. Each glyph is a run of
// points in kTriplexPoints; a point with x == kPenUp lifts the pen. x runs
// from 0 to the glyph's width and y from 0 (the highest point of any glyph)
// to kTriplexHeight (the lowest), in font units.
constexpr int kPenUp = -128;
constexpr int kFirstStrokeChar = 32;
constexpr int kStrokeGlyphCount = 95;

struct StrokeGlyph {
    uint8_t width;
    uint16_t first;
    uint16_t count;
};

struct StrokePoint {
    int8_t x;
    int8_t y;
};

extern const StrokeGlyph kTriplexGlyphs[kStrokeGlyphCount];
extern const StrokePoint kTriplexPoints[];
extern const int kTriplexHeight;

}  // namespace nascora::fonts
