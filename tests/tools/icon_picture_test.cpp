// SPDX-License-Identifier: MIT
// The icon drawn at build time: every size shows the whole question mark,
// centred inside the white border, and the window gets the same pixels;
// the launchers' icons are the mark drawn bold on a full tile.
#include "icon_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "apps/window_icon.h"
#include "platform/graphics.h"
#include "platform/page.h"

namespace nascora {
namespace {

bool is_glyph(uint8_t colour) {
    return colour == LIGHTCYAN || colour == BLUE;
}

// The desktop's sizes and the web page's: the favicon, a phone's home
// screen icon and the manifest's two.
constexpr int kWebSizes[] = {32, 180, 192, 512};

TEST(IconPicture, EverySizeHoldsTheWholeMarkCentredInsideTheBorder) {
    std::vector<int> sizes(std::begin(icon::kSizes), std::end(icon::kSizes));
    sizes.insert(sizes.end(), std::begin(kWebSizes), std::end(kWebSizes));
    for (int size : sizes) {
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

// A phone's launcher shows the icon at 48 px or so: a bright mark, bold
// enough to stay a mark when scaled down that far, on a tile that fills
// the square; the maskable one keeps the whole mark inside the circle of
// 80 % of its side.
TEST(IconPicture, TheLauncherIconsAreABoldMarkOnAFullTile) {
    struct Case {
        int size;
        bool maskable;
    };
    for (Case c : {Case{180, false}, Case{192, false}, Case{512, false}, Case{512, true}}) {
        icon::Picture picture = icon::draw_launcher(c.size, c.maskable);
        ASSERT_EQ(picture.size, c.size);
        int size = c.size, left = size, right = -1, top = size, bottom = -1, mark = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                uint8_t colour = picture.at(x, y);
                ASSERT_TRUE(colour == BLUE || colour == YELLOW) << size << ": " << int(colour);
                if (colour != YELLOW) continue;
                ++mark;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                if (c.maskable) {
                    double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
                    ASSERT_LE(dx * dx + dy * dy, 0.4 * size * 0.4 * size) << x << "," << y;
                }
            }
        int height = bottom - top + 1;
        EXPECT_GE(height * 10, size * (c.maskable ? 5 : 7)) << size << ": the mark's height";
        EXPECT_LE(std::abs(left - (size - 1 - right)), size / 16) << size << ": across";
        EXPECT_LE(std::abs(top - (size - 1 - bottom)), size / 16) << size << ": down";
        // Bold: a thin outline of the same height would cover a few per cent.
        EXPECT_GE(mark * 100, size * size * (c.maskable ? 6 : 10))
            << size << ": " << mark << " pixels";
    }
}

TEST(IconPicture, TheWindowSetsTheIconOfItsSizeOpaque) {
    icon::Picture picture = icon::draw(kWindowIconSize);
    for (int i = 0; i < kWindowIconSize * kWindowIconSize; ++i)
        ASSERT_EQ(kWindowIcon[i], 0xFF000000u | kEgaPalette[picture.pixels[i]]) << "pixel " << i;
}

}  // namespace
}  // namespace nascora
