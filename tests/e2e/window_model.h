// SPDX-License-Identifier: MIT
// Where the program's page lands in its window, worked out independently of
// the window code: the page is shown at 4:3, as large as fits, centred, and
// scaled "sharp bilinear": first up by a whole factor per axis (nearest
// neighbour, the smallest factor covering the target), then linearly down
// to the target.
#pragma once

#include <array>

#include "images.h"

namespace nascora::e2e {

// The 16 EGA colours by palette index, as a monitor shows them.
constexpr std::array<Rgb, 16> kEga = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

struct Area {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Area&) const = default;
};

// The 4:3 picture area of a w x h window: the full height or width, the
// other side rounded to the nearest pixel, centred (odd spare pixels go to
// the right or bottom border).
Area picture_area(int w, int h);

// One axis of the scaling: `shown` window pixels show `source` page pixels.
class AxisScale {
public:
    AxisScale(int shown, int source);

    // The window pixel (0 = first of the area) holding the centre of page
    // pixel `s`.
    int window_pixel(int s) const;

    // The page pixels that may colour window pixel `i`, first and last:
    // those whose texels get a linear weight of at least `kMinWeight` when
    // the sample point lies anywhere within `kSlack` texels of where it
    // ideally falls, so that small differences between renderers do not
    // matter. A smaller weight moves no channel by more than 3 levels.
    struct Span {
        int first, last;
    };
    Span sources(int i) const;

    static constexpr double kSlack = 0.005;
    static constexpr double kMinWeight = 3.0 / 255;

private:
    int shown_, source_, factor_;
};

}  // namespace nascora::e2e
