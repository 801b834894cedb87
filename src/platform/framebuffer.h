// SPDX-License-Identifier: MIT
// Two pages of palette indices and the drawing state; every drawing call of
// the program lands here. Coordinates are screen pixels, (0, 0) top left.
#pragma once

#include <cstdint>

#include "platform/page.h"
#include "platform/page_texts.h"

namespace nascora {

struct TextStyle {
    int font = 0;  // 0 the 8x8 bitmap font, 1 the triplex stroked font
    int size = 1;  // 1 to 10
};

struct DrawState {
    uint8_t color = 15;
    int fill_pattern = 1;
    uint8_t fill_color = 15;
    int line_style = 0;
    uint16_t line_pattern = 0xFFFF;  // bit 15 is the first pixel of a line
    int thickness = 1;
    TextStyle text;
    int justify_h = 0;  // 0 left, 1 centre, 2 right
    int justify_v = 2;  // 0 bottom, 1 centre, 2 top
};

class Framebuffer {
public:
    // The dash pattern of DASHED_LINE: eight pixels on, eight off.
    static constexpr uint16_t kDashedPattern = 0xFF00;

    Framebuffer() { reset(); }

    // Both pages colour 0, page 0 active and visible, the default state.
    void reset();

    void set_active_page(int page);
    void set_visual_page(int page);
    int active_page() const { return active_; }
    int visual_page() const { return visual_; }
    const Page& page(int index) const { return pages_[index]; }
    Page& page(int index) { return pages_[index]; }
    const Page& visible() const { return pages_[visual_]; }
    // Raised by every change of a page's pixels.
    uint64_t version(int index) const { return versions_[index]; }
    // The texts standing on a page.
    const PageTexts& texts(int index) const { return texts_[index]; }

    const DrawState& state() const { return state_; }
    void set_color(int color);
    void set_fill_style(int pattern, int color);
    void set_line_style(int style, uint16_t pattern, int thickness);
    void set_text_style(int font, int size);
    void set_text_justify(int horiz, int vert);

    void clear();
    void bar(int left, int top, int right, int bottom);
    void rectangle(int left, int top, int right, int bottom);
    void line(int x1, int y1, int x2, int y2);
    void fill_poly(int count, const int16_t* points);
    void put_pixel(int x, int y, int color);
    void out_text(int x, int y, const char* text);
    int text_height(const char* text) const;
    int text_width(const char* text) const;

    // Saved images: a 4-byte header (width - 1, height - 1, little-endian
    // 16-bit words) and the rows, two pixels a byte, high nibble first.
    static constexpr uint16_t kImageTooLarge = 0xFFFF;
    static uint16_t image_size(int left, int top, int right, int bottom);
    // Each saved image also keeps the texts it holds, beside it, until the
    // buffer is saved into again or released: putimage brings them back.
    void get_image(int left, int top, int right, int bottom, void* buffer);
    void put_image(int left, int top, const void* buffer);
    void forget_image(const void* buffer) { saved_images_.forget(buffer); }

    // Raw clipped drawing in a given colour, for the font rasterizers.
    void fill_rect(int left, int top, int right, int bottom, uint8_t color);
    void segment(int x1, int y1, int x2, int y2, uint8_t color);
    // A bitmap glyph of eight rows of eight bits, bit 7 leftmost, its top
    // left corner at (x, y): each set bit paints a square of `scale` pixels,
    // a clear bit leaves the page as it is. Clipped.
    void paint_glyph(int x, int y, const uint8_t* rows, int scale, uint8_t color);

private:
    Page& target() { return pages_[active_]; }
    void touch() { ++versions_[active_]; }
    void plot(int x, int y, uint8_t color);
    void pattern_line(int x1, int y1, int x2, int y2, uint16_t pattern, int thickness);
    void thin_rectangle(int left, int top, int right, int bottom);
    void fill_span(int y, int x1, int x2);
    void paint_mask(int x, int y, uint8_t bits, int scale, uint8_t color);

    Page pages_[kPageCount];
    uint64_t versions_[kPageCount] = {0, 0};
    PageTexts texts_[kPageCount];
    SavedImages saved_images_;
    int active_ = 0;
    int visual_ = 0;
    DrawState state_;
};

}  // namespace nascora
