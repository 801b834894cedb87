// SPDX-License-Identifier: MIT
// Small questions tests ask of a page.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/page.h"

namespace nascora::testing {

// An inclusive rectangle; empty when left > right.
struct Box {
    int left = 1, top = 1, right = 0, bottom = 0;
    bool empty() const { return left > right || top > bottom; }
    bool operator==(const Box&) const = default;
};

// Pixels of `color` in the inclusive rectangle.
int count_color(const Page& page, const Box& area, uint8_t color);
int count_color(const Page& page, uint8_t color);

// The smallest box holding every pixel for which `pick` is true.
Box bounds(const Page& page, const std::function<bool(uint8_t)>& pick);
Box bounds_of_color(const Page& page, uint8_t color);

// True when every pixel of the rectangle has `color`.
bool all_color(const Page& page, const Box& area, uint8_t color);

// Pixels that differ between two pages.
int differing_pixels(const Page& a, const Page& b);

}  // namespace nascora::testing
