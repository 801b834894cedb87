#include "platform/text.h"

#include <cstring>

#include "platform/fonts.h"

namespace nascora::text {

namespace {

const fonts::StrokeGlyph* stroke_glyph(unsigned char c) {
    int index = c - fonts::kFirstStrokeChar;
    if (index < 0 || index >= fonts::kStrokeGlyphCount) index = 0;  // drawn as a blank
    return &fonts::kTriplexGlyphs[index];
}

int stroke_units(const char* text) {
    int units = 0;
    for (const char* p = text; *p; ++p)
        units += stroke_glyph(static_cast<unsigned char>(*p))->width;
    return units;
}

void draw_bitmap(Framebuffer& fb, int size, int left, int top, const char* text, uint8_t color) {
    for (const char* p = text; *p; ++p, left += 8 * size) {
        fb.paint_glyph(left, top, fonts::kBitmap8x8[static_cast<unsigned char>(*p)], size, color);
    }
}

void draw_strokes(Framebuffer& fb, int size, int left, int top, const char* text, uint8_t color) {
    int pen = 0;  // font units from the left of the text
    for (const char* p = text; *p; ++p) {
        const fonts::StrokeGlyph* glyph = stroke_glyph(static_cast<unsigned char>(*p));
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

}  // namespace

Extent measure(const TextStyle& style, const char* text) {
    if (style.font == 1) {
        return {*text ? stroke_pixels(stroke_units(text), style.size) + 1 : 0,
                stroke_pixels(fonts::kTriplexHeight, style.size) + 1};
    }
    return {static_cast<int>(std::strlen(text)) * 8 * style.size, 8 * style.size};
}

void draw(Framebuffer& fb, const TextStyle& style, int left, int top, const char* text,
          uint8_t color) {
    if (style.font == 1) {
        draw_strokes(fb, style.size, left, top, text, color);
    } else {
        draw_bitmap(fb, style.size, left, top, text, color);
    }
}

}  // namespace nascora::text
