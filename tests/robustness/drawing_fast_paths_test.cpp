// SPDX-License-Identifier: MIT
// The word-at-a-time glyph rows, the column fill and the packed image rows
// give the pixels a pixel-by-pixel drawing gives, at the screen's edges and
// past them as well as inside.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/fonts.h"
#include "platform/framebuffer.h"
#include "support/pixels.h"

namespace nascora {
namespace {

uint8_t pattern_at(int x, int y) {
    return static_cast<uint8_t>((x * 7 + y * 3) % 16);
}

std::unique_ptr<Framebuffer> patterned() {
    auto fb = std::make_unique<Framebuffer>();
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) fb->page(0).row(y)[x] = pattern_at(x, y);
    return fb;
}

void plot(Page& page, int x, int y, uint8_t color) {
    if (x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight) page.row(y)[x] = color;
}

// One glyph the slow way: every set bit a square of size x size pixels.
void reference_glyph(Page& page, int left, int top, unsigned char c, int size, uint8_t color) {
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if ((fonts::kBitmap8x8[c][row] >> (7 - col)) & 1)
                for (int dy = 0; dy < size; ++dy)
                    for (int dx = 0; dx < size; ++dx)
                        plot(page, left + col * size + dx, top + row * size + dy, color);
}

// All 255 glyphs on a 16 x 16 grid in 16 colours, the grid's corner placed
// inside the screen and across each of its edges.
TEST(DrawingFastPaths, GlyphsMatchPixelByPixelDrawingOnAndAcrossTheEdges) {
    struct Corner {
        int x, y;
    };
    const Corner corners[] = {{200, 100}, {-70, -70}, {560, 270}, {-5, 300}, {600, -3}};
    for (int size : {1, 2, 3}) {
        for (const Corner& corner : corners) {
            auto fb = patterned();
            auto expected = patterned();
            fb->set_text_justify(0, 2);  // left, top: the point is the glyph's corner
            fb->set_text_style(0, size);
            for (int c = 1; c < 256; ++c) {
                int x = corner.x + (c % 16) * 9 * size;
                int y = corner.y + (c / 16) * 9 * size;
                char text[2] = {static_cast<char>(c), 0};
                fb->set_color(c % 16);
                fb->out_text(x, y, text);
                reference_glyph(expected->page(0), x, y, static_cast<unsigned char>(c), size,
                                static_cast<uint8_t>(c % 16));
            }
            EXPECT_EQ(testing::differing_pixels(fb->page(0), expected->page(0)), 0)
                << "size " << size << ", grid at " << corner.x << "," << corner.y;
        }
    }
}

struct Area {
    int left, top, right, bottom;
};

// Areas the program saves (a cursor column, the instruction window), odd
// and even widths, and areas partly or wholly off the screen.
const Area kAreas[] =
    {
        {137, 45, 137, 264}, {60, 89, 579, 219}, {61, 89, 579, 219},
        {0, 0, 0, 0},        {-3, 10, 4, 20},    {630, 340, 645, 355},
        {-10, -10, -1, -1},  {639, 0, 640, 1},   {5, 348, 2, 352},  // corners in the other order
};

// What getimage writes, the slow way: colour 0 off the screen, two pixels
// a byte, high nibble first.
std::vector<uint8_t> reference_image(const Page& page, Area a) {
    if (a.left > a.right) std::swap(a.left, a.right);
    if (a.top > a.bottom) std::swap(a.top, a.bottom);
    int width = a.right - a.left + 1, height = a.bottom - a.top + 1;
    int stride = (width + 1) / 2;
    std::vector<uint8_t> bytes(4 + stride * height, 0);
    bytes[0] = (width - 1) & 0xFF;
    bytes[1] = (width - 1) >> 8;
    bytes[2] = (height - 1) & 0xFF;
    bytes[3] = (height - 1) >> 8;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            int x = a.left + col, y = a.top + row;
            bool on = x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight;
            uint8_t pixel = on ? page.at(x, y) : 0;
            bytes[4 + row * stride + col / 2] |= col % 2 ? pixel : pixel << 4;
        }
    }
    return bytes;
}

TEST(DrawingFastPaths, GetimageMatchesPixelByPixelPackingAndWritesNoFurther) {
    auto fb = patterned();
    for (const Area& a : kAreas) {
        std::vector<uint8_t> expected = reference_image(fb->page(0), a);
        size_t size = Framebuffer::image_size(a.left, a.top, a.right, a.bottom);
        ASSERT_EQ(size, expected.size());
        std::vector<uint8_t> buffer(size + 16, 0xA5);
        fb->get_image(a.left, a.top, a.right, a.bottom, buffer.data());
        EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + size), expected)
            << "area " << a.left << "," << a.top << " to " << a.right << "," << a.bottom;
        EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + size, buffer.end()),
                  std::vector<uint8_t>(16, 0xA5));
    }
}

TEST(DrawingFastPaths, PutimageMatchesPixelByPixelCopyOnAndAcrossTheEdges) {
    struct Place {
        int left, top;
    };
    const Place places[] = {{137, 45}, {0, 0}, {-5, 100}, {635, 345}, {-1000, -1000}, {600, -50}};
    auto source = patterned();
    for (const Area& a : kAreas) {
        std::vector<uint8_t> image = reference_image(source->page(0), a);
        int width = (image[0] | image[1] << 8) + 1, height = (image[2] | image[3] << 8) + 1;
        for (const Place& at : places) {
            auto fb = std::make_unique<Framebuffer>();
            auto expected = std::make_unique<Framebuffer>();
            fb->put_image(at.left, at.top, image.data());
            for (int row = 0; row < height; ++row) {
                for (int col = 0; col < width; ++col) {
                    uint8_t byte = image[4 + row * ((width + 1) / 2) + col / 2];
                    plot(expected->page(0), at.left + col, at.top + row,
                         col % 2 ? byte & 15 : byte >> 4);
                }
            }
            EXPECT_EQ(testing::differing_pixels(fb->page(0), expected->page(0)), 0)
                << "area " << a.left << "," << a.top << " put at " << at.left << "," << at.top;
        }
    }
}

// Vertical lines and one-pixel-wide bars fill a column without a call per
// pixel; the column stops at the screen's edges.
TEST(DrawingFastPaths, OnePixelWideFillsCoverTheirColumnClipped) {
    auto fb = patterned();
    auto expected = patterned();
    const Area columns[] = {
        {0, 0, 0, 349}, {639, -20, 639, 400}, {320, 10, 320, 10}, {-1, 0, -1, 9}};
    for (const Area& c : columns) {
        fb->fill_rect(c.left, c.top, c.right, c.bottom, 14);
        for (int y = c.top; y <= c.bottom; ++y) plot(expected->page(0), c.left, y, 14);
    }
    EXPECT_EQ(testing::differing_pixels(fb->page(0), expected->page(0)), 0);
}

// The dotted fill is copied eight pixels at a time from the first multiple
// of 8; every pixel still takes bit 7 - (x & 7) of its row's pattern byte.
TEST(DrawingFastPaths, PatternedBarsMatchPixelByPixelFill) {
    constexpr uint8_t kCloseDot[8] = {0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11, 0x00};
    const Area bars[] = {{1, 1, 638, 348},   {3, 5, 4, 9},     {5, 20, 17, 30}, {-9, 40, 7, 48},
                         {630, 50, 700, 60}, {16, 70, 23, 71}, {9, 80, 9, 80}};
    for (const Area& b : bars) {
        auto fb = patterned();
        auto expected = patterned();
        fb->set_fill_style(11, 13);
        fb->bar(b.left, b.top, b.right, b.bottom);
        for (int y = b.top; y <= b.bottom; ++y)
            for (int x = b.left; x <= b.right; ++x)
                plot(expected->page(0), x, y, (kCloseDot[y & 7] >> (7 - (x & 7))) & 1 ? 13 : 0);
        EXPECT_EQ(testing::differing_pixels(fb->page(0), expected->page(0)), 0)
            << "bar " << b.left << "," << b.top << " to " << b.right << "," << b.bottom;
    }
}

}  // namespace
}  // namespace nascora
