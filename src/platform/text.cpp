// SPDX-License-Identifier: MIT
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/fonts.h"

namespace nascora::text {

namespace {

// Measures, bounds and paints a string: font 1 is made of pen strokes, any other value takes the
// 8x8 bitmaps. Drawing first asks glyphs_of for the box and the glyphs that set pixels, then
// paints; glyph_box returns the box of the same calculation. Two tables of glyph extents, built on
// first use and constant afterwards, spare it a scan of bits or stroke points for each character.
// Stroke positions are summed in font units before scaling, in drawing and bounding alike, so the
// box agrees with the pixels.
const fonts::StrokeGlyph* stroke_glyph(unsigned char c) {
    int index = c - fonts::kFirstStrokeChar;
    if (index < 0 || index >= fonts::kStrokeGlyphCount) index = 0;  // drawn as a blank
    return &fonts::kTriplexGlyphs[index];
}

// The sum stays unscaled so that rounding down happens once: four glyphs 5 units wide at size 1
// give 20 * 9 / 20 = 9 pixels, where scaling each first would give 4 * 2 = 8.
int stroke_units(const char* text) {
    int units = 0;
    for (const char* p = text; *p; ++p)
        units += stroke_glyph(static_cast<unsigned char>(*p))->width;
    return units;
}

void draw_strokes(Framebuffer& fb, int size, int left, int top, const char* text, uint8_t color) {
    int pen = 0;  // font units from the left of the text
    for (const char* p = text; *p; ++p) {
        const fonts::StrokeGlyph* glyph = stroke_glyph(static_cast<unsigned char>(*p));
        // Starts each glyph with the pen up, so no segment joins it to the glyph before. The first
        // point after a pen-up only sets the position; each later one draws from the point before
        // it.
        bool down = false;
        int last_x = 0, last_y = 0;
        for (int i = 0; i < glyph->count; ++i) {
            const fonts::StrokePoint& point = fonts::kTriplexPoints[glyph->first + i];
            if (point.x == fonts::kPenUp) {
                down = false;
                continue;
            }
            int x = left + stroke_pixels(pen + point.x, size);
            int y = top + stroke_pixels(point.y, size);
            if (down) fb.segment(last_x, last_y, x, y, color);
            last_x = x;
            last_y = y;
            down = true;
        }
        pen += glyph->width;
    }
}

// Where a glyph sets pixels, in its own units (bitmap pixels or font units);
// `left` > `right` for a glyph that sets none.
struct Bounds {
    int16_t left = 1, top = 1, right = 0, bottom = 0;
    bool empty() const { return left > right; }
    void add(int x, int y) {
        // The first point must replace all four edges, or the 0 and 1 that mark an empty box would
        // count as drawn points.
        if (empty()) {
            left = right = static_cast<int16_t>(x);
            top = bottom = static_cast<int16_t>(y);
            return;
        }
        left = static_cast<int16_t>(std::min<int>(left, x));
        right = static_cast<int16_t>(std::max<int>(right, x));
        top = static_cast<int16_t>(std::min<int>(top, y));
        bottom = static_cast<int16_t>(std::max<int>(bottom, y));
    }
};

// For each bitmap glyph: which of its rows set pixels (bit r for row r),
// and its leftmost and rightmost column that does.
struct BitmapShape {
    uint8_t rows[256];
    uint8_t left[256];
    uint8_t right[256];
};

const BitmapShape& bitmap_shapes() {
    static const BitmapShape table = [] {
        BitmapShape shapes{};
        for (int c = 0; c < 256; ++c) {
            uint8_t columns = 0;
            for (int row = 0; row < 8; ++row) {
                uint8_t bits = fonts::kBitmap8x8[c][row];
                if (bits) shapes.rows[c] |= static_cast<uint8_t>(1 << row);
                columns |= bits;
            }
            // Bit 7 is column 0. Counting down makes the last write the leftmost column, and the
            // next loop counts up to end on the rightmost: columns 0x3C gives left 2 and right 5.
            // A blank glyph keeps 0 for both, so its rows must be tested before these are used.
            for (int col = 7; col >= 0; --col)
                if ((columns >> (7 - col)) & 1) shapes.left[c] = static_cast<uint8_t>(col);
            for (int col = 0; col < 8; ++col)
                if ((columns >> (7 - col)) & 1) shapes.right[c] = static_cast<uint8_t>(col);
        }
        return shapes;
    }();
    return table;
}

// Only the points that end a segment are drawn: a lone point sets nothing.
const std::array<Bounds, fonts::kStrokeGlyphCount>& stroke_bounds() {
    static const std::array<Bounds, fonts::kStrokeGlyphCount> table = [] {
        std::array<Bounds, fonts::kStrokeGlyphCount> bounds{};
        for (int g = 0; g < fonts::kStrokeGlyphCount; ++g) {
            const fonts::StrokeGlyph& glyph = fonts::kTriplexGlyphs[g];
            const fonts::StrokePoint* last = nullptr;
            for (int i = 0; i < glyph.count; ++i) {
                const fonts::StrokePoint& point = fonts::kTriplexPoints[glyph.first + i];
                if (point.x == fonts::kPenUp) {
                    last = nullptr;
                    continue;
                }
                if (last) {
                    bounds[g].add(last->x, last->y);
                    bounds[g].add(point.x, point.y);
                }
                last = &point;
            }
        }
        return bounds;
    }();
    return table;
}

void include(PixelBox& box, int left, int top, int right, int bottom) {
    if (box.empty()) {
        box = {left, top, right, bottom};
        return;
    }
    box.left = std::min(box.left, left);
    box.top = std::min(box.top, top);
    box.right = std::max(box.right, right);
    box.bottom = std::max(box.bottom, bottom);
}

}  // namespace

Extent measure(const TextStyle& style, const char* text) {
    if (style.font == 1) {
        // The 1 added counts the pixel at the far end, since strokes run from 0 up to and
        // including the scaled size. An empty text is 0 wide but keeps the font's height.
        return {*text ? stroke_pixels(stroke_units(text), style.size) + 1 : 0,
                stroke_pixels(fonts::kTriplexHeight, style.size) + 1};
    }
    return {static_cast<int>(std::strlen(text)) * 8 * style.size, 8 * style.size};
}

Glyphs draw(Framebuffer& fb, const TextStyle& style, int left, int top, const char* text,
            uint8_t color) {
    // Painting needs only the glyph range, so the exact rows are not asked for.
    Glyphs glyphs = glyphs_of(style, left, top, text, false);
    if (style.font == 1) {
        draw_strokes(fb, style.size, left, top, text, color);
        return glyphs;
    }
    // Blanks set no pixels: only the glyphs from the first to the last that
    // set any are painted, and none between them that sets none.
    const BitmapShape& shapes = bitmap_shapes();
    int cell = 8 * style.size;
    for (int i = glyphs.first; i <= glyphs.last; ++i) {
        auto code = static_cast<unsigned char>(text[i]);
        if (shapes.rows[code])
            fb.paint_glyph(left + cell * i, top, fonts::kBitmap8x8[code], style.size, color);
    }
    return glyphs;
}

PixelBox glyph_box(const TextStyle& style, int left, int top, const char* text) {
    return glyphs_of(style, left, top, text).box;
}

Glyphs glyphs_of(const TextStyle& style, int left, int top, const char* text, bool rows_too) {
    Glyphs glyphs;
    PixelBox& box = glyphs.box;
    if (style.font == 1) {
        int pen = 0, i = 0;
        for (const char* p = text; *p; ++p, ++i) {
            // The pointer difference recovers the index after stroke_glyph has replaced a
            // character outside the font, so bounds and width come from the glyph that is drawn.
            auto index = stroke_glyph(static_cast<unsigned char>(*p)) - fonts::kTriplexGlyphs;
            const Bounds& b = stroke_bounds()[index];
            // Font units to pixels only ever grow with the units, so the
            // extreme points give the extreme pixels.
            if (!b.empty()) {
                // True only until the first glyph that sets pixels, as both are equal to i from
                // then on.
                if (glyphs.first > glyphs.last) glyphs.first = i;
                glyphs.last = i;
                include(box, left + stroke_pixels(pen + b.left, style.size),
                        top + stroke_pixels(b.top, style.size),
                        left + stroke_pixels(pen + b.right, style.size),
                        top + stroke_pixels(b.bottom, style.size));
            }
            pen += fonts::kTriplexGlyphs[index].width;
        }
    } else {
        // Only the first and the last glyph that set pixels bound the text
        // across; every glyph between them may reach higher or lower. The
        // screen's edges cut off whole glyphs and whole rows.
        const BitmapShape& shapes = bitmap_shapes();
        const auto* codes = reinterpret_cast<const unsigned char*>(text);
        int first = 0, last = static_cast<int>(std::strlen(text)) - 1;
        while (first <= last && !shapes.rows[codes[first]]) ++first;
        // Also catches the empty text, where last starts at -1. Past this point a glyph with
        // pixels exists, so the next loop stops at `first` at the latest.
        if (first > last) return glyphs;
        while (!shapes.rows[codes[last]]) --last;
        // Stored before the screen cuts anything off, because the caller's range includes glyphs
        // beyond its edges.
        glyphs.first = first;
        glyphs.last = last;
        int size = style.size, cell = 8 * size;
        unsigned visible = 0xFF;
        bool inside = left >= 0 && left + cell * (last + 1) <= kScreenWidth && top >= 0 &&
                      top + cell <= kScreenHeight;
        if (!inside) {
            while (first <= last && left + cell * (first + 1) <= 0) ++first;
            while (last >= first && left + cell * last >= kScreenWidth) --last;
            // One bit for each glyph row with a pixel line on the screen: top -10 at size 2 leaves
            // rows 5 to 7, mask 0xE0. Glyphs at either end with nothing in those rows must not
            // widen the box.
            visible = 0;
            for (int row = 0; row < 8; ++row)
                if (top + (row + 1) * size > 0 && top + row * size < kScreenHeight)
                    visible |= 1u << row;
            while (first <= last && !(shapes.rows[codes[first]] & visible)) ++first;
            while (last >= first && !(shapes.rows[codes[last]] & visible)) --last;
        }
        if (first > last) return glyphs;
        if (inside && !rows_too) {
            glyphs.rows_known = false;
            glyphs.box = {left + (cell * first + shapes.left[codes[first]] * size), top,
                          left + cell * last + (shapes.right[codes[last]] + 1) * size - 1,
                          top + cell - 1};
            return glyphs;
        }
        unsigned rows = 0;
        for (int i = first; i <= last; ++i) rows |= shapes.rows[codes[i]];
        rows &= visible;
        // The mask cannot be 0 here, which both builtins require: codes[first] has a visible row.
        // Rows 0x7C give high 2 and low 6, so at size 2 the box runs from top + 4 to top + 13.
        int high = __builtin_ctz(rows), low = 31 - __builtin_clz(rows);
        box = {left + (cell * first + shapes.left[codes[first]] * size), top + high * size,
               left + cell * last + (shapes.right[codes[last]] + 1) * size - 1,
               top + (low + 1) * size - 1};
    }
    if (box.empty()) return glyphs;
    box.left = std::max(box.left, 0);
    box.top = std::max(box.top, 0);
    box.right = std::min(box.right, kScreenWidth - 1);
    box.bottom = std::min(box.bottom, kScreenHeight - 1);
    // Clipping can turn the edges around, as when a cell reaches onto the screen but its set
    // columns do not; such a box becomes the default empty one.
    if (box.empty()) box = PixelBox{};
    return glyphs;
}

}  // namespace nascora::text
