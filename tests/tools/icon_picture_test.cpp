// The icon drawn at build time: every size shows the whole question mark,
// centred inside the white border, and the window gets the same pixels.
#include "icon_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "apps/window_icon.h"
#include "platform/graphics.h"
#include "platform/page.h"

namespace nascora {
namespace {

bool is_glyph(uint8_t colour) {
    return colour == LIGHTCYAN || colour == BLUE;
}

TEST(IconPicture, EverySizeHoldsTheWholeMarkCentredInsideTheBorder) {
    for (int size : icon::kSizes) {
        icon::Picture picture = icon::draw(size);
        ASSERT_EQ(picture.size, size);
        ASSERT_EQ(picture.pixels.size(), static_cast<size_t>(size * size));
        int factor = (size + icon::kLargestDrawn - 1) / icon::kLargestDrawn;
        int left = size, right = -1, top = size, bottom = -1, cyan = 0, blue = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                uint8_t colour = picture.at(x, y);
                bool border = x < factor || y < factor || x >= size - factor || y >= size - factor;
                if (border) {
                    ASSERT_EQ(colour, WHITE) << size << " px, border at " << x << "," << y;
                    continue;
                }
                ASSERT_TRUE(is_glyph(colour) || colour == DARKGRAY || colour == BLACK)
                    << size << " px: colour " << int(colour);
                cyan += colour == LIGHTCYAN;
                blue += colour == BLUE;
                if (!is_glyph(colour)) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_GT(cyan, blue) << size << " px: the light copy lies on top";
        EXPECT_GT(blue, 0) << size << " px";
        // A glyph clipped by the border would touch it.
        EXPECT_GT(left, factor) << size;
        EXPECT_GT(top, factor) << size;
        EXPECT_LT(right, size - 1 - factor) << size;
        EXPECT_LT(bottom, size - 1 - factor) << size;
        EXPECT_LE(std::abs(left - (size - 1 - right)), 2 * factor) << size << " px: across";
        EXPECT_LE(std::abs(top - (size - 1 - bottom)), 2 * factor) << size << " px: down";
        EXPECT_GE((bottom - top + 1) * 2, size) << size << " px: the mark fills half the height";
    }
}

TEST(IconPicture, TheLargestIsTheLargestDrawnInBigPixels) {
    icon::Picture drawn = icon::draw(icon::kLargestDrawn);
    icon::Picture large = icon::draw(2 * icon::kLargestDrawn);
    for (int y = 0; y < large.size; ++y)
        for (int x = 0; x < large.size; ++x)
            ASSERT_EQ(large.at(x, y), drawn.at(x / 2, y / 2)) << x << "," << y;
}

TEST(IconPicture, TheWindowSetsTheIconOfItsSizeOpaque) {
    icon::Picture picture = icon::draw(kWindowIconSize);
    for (int i = 0; i < kWindowIconSize * kWindowIconSize; ++i)
        ASSERT_EQ(kWindowIcon[i], 0xFF000000u | kEgaPalette[picture.pixels[i]]) << "pixel " << i;
}

}  // namespace
}  // namespace nascora
