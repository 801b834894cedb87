// SPDX-License-Identifier: MIT
// The rectangles the tile wipe fills on a 640 x 350 screen, clipped to it:
// every grid point's rectangle to the shared far corner (40, 40).
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/page.h"

namespace nascora::bench {

struct Rect {
    int left, top, right, bottom;  // inclusive, inside the screen
};

inline std::vector<Rect> wipe_rectangles(int max_x = 639, int max_y = 349) {
    std::vector<Rect> rects;
    for (int y = 0; y <= max_y + 40; y += 40) {
        for (int x = 0; x < max_x + 40; x += 40) {
            Rect r{x < 40 ? x : 40, y < 40 ? y : 40, x < 40 ? 40 : x, y < 40 ? 40 : y};
            if (r.right > max_x) r.right = max_x;
            if (r.bottom > max_y) r.bottom = max_y;
            rects.push_back(r);
        }
    }
    return rects;
}

// The wipe's rectangles filled black row by row with memset: the least the
// wipe's pixel writes can cost.
inline void fill_wipe_rectangles_with_memset(Page& page) {
    static const std::vector<Rect> rects = wipe_rectangles();
    for (const Rect& r : rects)
        for (int y = r.top; y <= r.bottom; ++y)
            std::memset(page.row(y) + r.left, 0, r.right - r.left + 1);
    benchmark::ClobberMemory();
}

}  // namespace nascora::bench
