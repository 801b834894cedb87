// SPDX-License-Identifier: MIT
// The sharp scaling on the processor: the picture of two plain passes (the
// page scaled up by whole factors, then that down linearly), only the rows
// that show changed page rows painted, and nothing of the buffer outside
// the picture touched.
#include "backends/sharp_scaling/sharp_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace nascora {
namespace {

constexpr int kPageW = 64, kPageH = 35;

struct Picture {
    int w, h;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
};

// Every pixel differs from its neighbours in every channel.
std::vector<uint32_t> sample_page(unsigned seed = 0) {
    std::vector<uint32_t> page(kPageW * kPageH);
    for (int y = 0; y < kPageH; ++y)
        for (int x = 0; x < kPageW; ++x)
            page[y * kPageW + x] = 0xFF000000u | ((x * 37 + y * 11 + seed) % 256) << 16 |
                                   ((x * 5 + y * 71 + seed * 3) % 256) << 8 |
                                   ((x * y + 3 * seed) % 256);
    return page;
}

// One linear pass along a side: the scaled-up picture (nearest neighbour
// by `factor`) sampled at each target pixel's centre, then rounded.
uint32_t blend(uint32_t a, uint32_t b, float weight) {
    uint32_t out = a & 0xFF000000u;
    for (int shift = 16; shift >= 0; shift -= 8) {
        float ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * weight)) << shift;
    }
    return out;
}

Picture linear_pass(const Picture& in, int w, int h, bool across) {
    Picture out{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    int from = across ? in.w : in.h, to = across ? w : h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int i = across ? x : y;
            double at = std::clamp((i + 0.5) * from / to - 0.5, 0.0, from - 1.0);
            int lo = static_cast<int>(std::floor(at)), hi = std::min(lo + 1, from - 1);
            uint32_t a = across ? in.at(lo, y) : in.at(x, lo);
            uint32_t b = across ? in.at(hi, y) : in.at(x, hi);
            out.pixels[static_cast<size_t>(y) * w + x] =
                a == b ? a : blend(a, b, static_cast<float>(at - lo));
        }
    return out;
}

// The two passes done literally, through the whole scaled-up picture.
Picture two_passes(const std::vector<uint32_t>& page, int w, int h) {
    int fx = std::max(1, (w + kPageW - 1) / kPageW), fy = std::max(1, (h + kPageH - 1) / kPageH);
    Picture up{kPageW * fx, kPageH * fy, {}};
    for (int y = 0; y < up.h; ++y)
        for (int x = 0; x < up.w; ++x) up.pixels.push_back(page[(y / fy) * kPageW + x / fx]);
    return linear_pass(linear_pass(up, w, up.h, true), w, h, false);
}

constexpr uint32_t kUntouched = 0x12345678;

// A buffer with a border of `margin` pixels round the picture, the
// picture painted at (margin, margin).
struct Buffer {
    int margin, w, h, pitch;
    std::vector<uint32_t> pixels;
    Buffer(int pw, int ph, int margin)
        : margin(margin),
          w(pw),
          h(ph),
          pitch(pw + 2 * margin + 3),
          pixels(static_cast<size_t>(pitch) * (ph + 2 * margin), kUntouched) {}
    uint32_t* picture() { return pixels.data() + margin * pitch + margin; }
    std::ptrdiff_t pitch_bytes() const { return pitch * sizeof(uint32_t); }
    uint32_t at(int x, int y) const { return pixels[(y + margin) * pitch + x + margin]; }
};

constexpr std::ptrdiff_t kPagePitch = kPageW * sizeof(uint32_t);

struct Shape {
    int w, h;
};
// Whole multiples, sizes between, the page's own, smaller than the page,
// and one pixel.
const Shape kShapes[] = {{64, 35},  {128, 70}, {192, 105}, {128, 96}, {100, 75}, {320, 240},
                         {91, 123}, {64, 48},  {40, 30},   {1, 1},    {7, 200},  {257, 36}};

TEST(SharpScaler, WholePictureIsThatOfTheTwoPasses) {
    std::vector<uint32_t> page = sample_page();
    for (Shape s : kShapes) {
        Picture want = two_passes(page, s.w, s.h);
        Buffer buffer(s.w, s.h, 2);
        SharpScaler scaler(kPageW, kPageH, s.w, s.h);
        scaler.paint_all(page.data(), kPagePitch, buffer.picture(), buffer.pitch_bytes());
        int wrong = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) wrong += buffer.at(x, y) != want.at(x, y);
        EXPECT_EQ(wrong, 0) << s.w << " x " << s.h;
        // Around the picture, the caller's pixels as they were.
        int outside = 0;
        for (int y = -2; y < s.h + 2; ++y)
            for (int x = -2; x < buffer.pitch - 2; ++x)
                if (x < 0 || y < 0 || x >= s.w || y >= s.h)
                    outside += buffer.at(x, y) != kUntouched;
        EXPECT_EQ(outside, 0) << s.w << " x " << s.h;
    }
}

TEST(SharpScaler, WholeMultiplesBlendNothing) {
    for (int factor : {1, 2, 3, 6}) {
        for (const std::vector<SharpTap>& taps :
             {sharp_taps(kPageW, kPageW * factor), sharp_taps(kPageH, kPageH * factor)})
            for (size_t i = 0; i < taps.size(); ++i) {
                EXPECT_EQ(taps[i].weight, 0) << factor << " at " << i;
                EXPECT_EQ(taps[i].first, static_cast<int>(i) / factor) << factor << " at " << i;
            }
    }
}

TEST(SharpScaler, ChangedRowsRepaintedAloneGiveTheNewPicture) {
    std::vector<uint32_t> before = sample_page();
    struct Change {
        int first, last;
    };
    // A row, a band, the first and the last row, all, and beyond the page.
    const Change changes[] = {{0, 0},  {34, 34}, {10, 10}, {5, 12},
                              {0, 34}, {-5, 2},  {30, 99}, {17, 18}};
    for (Shape s : kShapes)
        for (Change c : changes) {
            std::vector<uint32_t> after = before;
            for (int y = std::max(0, c.first); y <= std::min(kPageH - 1, c.last); ++y)
                for (int x = 0; x < kPageW; ++x) after[y * kPageW + x] ^= 0x00FFFFFF;
            SharpScaler scaler(kPageW, kPageH, s.w, s.h);
            Buffer buffer(s.w, s.h, 1);
            scaler.paint_all(before.data(), kPagePitch, buffer.picture(), buffer.pitch_bytes());
            std::vector<uint32_t> old_pixels = buffer.pixels;
            SharpRows rows = scaler.paint(after.data(), kPagePitch, c.first, c.last,
                                          buffer.picture(), buffer.pitch_bytes());
            EXPECT_EQ(rows, scaler.rows_showing(c.first, c.last));
            Picture want = two_passes(after, s.w, s.h);
            int wrong = 0, repainted_outside = 0;
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x) {
                    wrong += buffer.at(x, y) != want.at(x, y);
                    size_t i = (y + 1) * buffer.pitch + x + 1;
                    bool inside = y >= rows.first && y <= rows.last;
                    if (!inside) repainted_outside += buffer.pixels[i] != old_pixels[i];
                }
            EXPECT_EQ(wrong, 0) << s.w << " x " << s.h << ", rows " << c.first << "-" << c.last;
            EXPECT_EQ(repainted_outside, 0)
                << s.w << " x " << s.h << ", rows " << c.first << "-" << c.last;
        }
}

TEST(SharpScaler, RowsShowingAChangeAreNoMoreThanThoseThatRead) {
    // A row is named only where it reads one of the rows: at a whole
    // multiple, exactly that row's block.
    SharpScaler scaler(kPageW, kPageH, kPageW * 3, kPageH * 3);
    EXPECT_EQ(scaler.rows_showing(4, 4), (SharpRows{12, 14}));
    EXPECT_EQ(scaler.rows_showing(0, 34), (SharpRows{0, 104}));
    EXPECT_TRUE(scaler.rows_showing(40, 50).empty());
    EXPECT_TRUE(scaler.rows_showing(5, 4).empty());
    // Between multiples a seam's row reads both rows beside it.
    SharpScaler between(kPageW, kPageH, 100, 50);
    for (int row = 0; row < kPageH; ++row) {
        SharpRows rows = between.rows_showing(row, row);
        ASSERT_FALSE(rows.empty()) << row;
        std::vector<SharpTap> down = sharp_taps(kPageH, 50);
        for (int y = 0; y < 50; ++y) {
            bool reads = down[y].first == row || (down[y].weight != 0 && down[y].second == row);
            EXPECT_EQ(reads, y >= rows.first && y <= rows.last) << "row " << row << ", y " << y;
        }
    }
}

TEST(SharpScaler, SizesWithoutPixelsPaintNothing) {
    std::vector<uint32_t> page = sample_page();
    uint32_t pixel = kUntouched;
    for (Shape s : {Shape{0, 10}, Shape{10, 0}, Shape{-4, 3}}) {
        SharpScaler scaler(kPageW, kPageH, s.w, s.h);
        EXPECT_TRUE(scaler.rows_showing(0, kPageH - 1).empty());
        EXPECT_TRUE(scaler.paint(page.data(), kPagePitch, 0, kPageH - 1, &pixel, 4).empty());
        EXPECT_TRUE(sharp_taps(kPageW, s.w < 0 ? s.w : 0).empty());
    }
    EXPECT_EQ(pixel, kUntouched);
}

}  // namespace
}  // namespace nascora
