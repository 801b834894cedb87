// SPDX-License-Identifier: MIT
// Pages turned into window pixels: every palette index at every position.
#include "platform/display.h"

#include <gtest/gtest.h>

#include <vector>

namespace nascora {
namespace {

TEST(Display, EveryPixelBecomesItsOpaquePaletteColour) {
    Page page;
    // 7 has no factor in common with 16, so 16 neighbouring pixels in a row show all 16 indices.
    // The i / 640 term shifts each row by one: row 0 starts with index 0, row 1 with 1.
    for (size_t i = 0; i < page.pixels.size(); ++i) page.pixels[i] = (i * 7 + i / 640) % 16;
    std::vector<uint32_t> fast(kScreenWidth * kScreenHeight), plain(fast.size());
    page_to_argb(page, kEgaPalette, fast.data(), kScreenWidth);
    page_to_argb_plain(page, kEgaPalette, plain.data(), kScreenWidth);
    EXPECT_EQ(fast, plain);
    // The two conversions could agree and both be wrong, so the first, a middle and the last row
    // are also checked against the palette.
    for (int y : {0, 175, 349}) {
        for (int x = 0; x < kScreenWidth; ++x) {
            ASSERT_EQ(fast[y * kScreenWidth + x], 0xFF000000u | kEgaPalette[page.at(x, y)])
                << x << "," << y;
        }
    }
}

TEST(Display, RowsAreWrittenWithThePitchAndNoFurther) {
    Page page;
    page.pixels.fill(15);
    constexpr int kPitch = 700;
    std::vector<uint32_t> out(kPitch * kScreenHeight, 0x12345678);
    // Both row numbers are inclusive: rows 10 and 11 are written, 9 and 12 keep the marker value.
    page_rows_to_argb(page, kEgaPalette, out.data(), kPitch, 10, 11);
    EXPECT_EQ(out[10 * kPitch], 0xFFFFFFFFu);
    EXPECT_EQ(out[11 * kPitch + 639], 0xFFFFFFFFu);
    EXPECT_EQ(out[10 * kPitch + 640], 0x12345678u) << "beyond the row, inside the pitch";
    EXPECT_EQ(out[9 * kPitch + 639], 0x12345678u);
    EXPECT_EQ(out[12 * kPitch], 0x12345678u);
}

}  // namespace
}  // namespace nascora
