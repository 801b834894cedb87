// SPDX-License-Identifier: MIT
#include "support/pixels.h"

#include <algorithm>

namespace nascora::testing {

// Answers questions about a page by scanning its pixels. The colour counts all end in this loop,
// which clips the rectangle to the screen, so a part outside adds nothing; bounds makes its own
// full pass with a predicate.
int count_color(const Page& page, const Box& area, uint8_t color) {
    int count = 0;
    for (int y = std::max(area.top, 0); y <= std::min(area.bottom, kScreenHeight - 1); ++y) {
        for (int x = std::max(area.left, 0); x <= std::min(area.right, kScreenWidth - 1); ++x) {
            count += page.at(x, y) == color;
        }
    }
    return count;
}

int count_color(const Page& page, uint8_t color) {
    return count_color(page, {0, 0, kScreenWidth - 1, kScreenHeight - 1}, color);
}

Box bounds(const Page& page, const std::function<bool(uint8_t)>& pick) {
    // Starts inside out, so the first picked pixel sets all four sides; with none picked the box
    // stays empty, its right of -1 below its left.
    Box box{kScreenWidth, kScreenHeight, -1, -1};
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (!pick(page.at(x, y))) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

Box bounds_of_color(const Page& page, uint8_t color) {
    return bounds(page, [color](uint8_t pixel) { return pixel == color; });
}

bool all_color(const Page& page, const Box& area, uint8_t color) {
    // This area is not clipped while the count is, so a rectangle reaching off the screen gives
    // false: columns 630 to 649 ask for 20 pixels a row but find at most 10.
    int pixels = (area.right - area.left + 1) * (area.bottom - area.top + 1);
    return count_color(page, area, color) == pixels;
}

int differing_pixels(const Page& a, const Page& b) {
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
    return count;
}

}  // namespace nascora::testing
