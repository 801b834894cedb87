// SPDX-License-Identifier: MIT
// Whether a screenshot of the window shows a page as the window must show
// it: black outside the 4:3 picture area, and at the centre of every page
// pixel the pixel's EGA colour (exactly where only that pixel can colour
// the window there; between the colours of the neighbours that can,
// elsewhere).
#pragma once

#include <string>

#include "images.h"

namespace nascora::e2e {

struct WindowCheck {
    long centres_checked = 0;
    long centres_exact = 0;  // checked for the exact colour
    long centres_wrong = 0;
    long border_wrong = 0;
    std::string first_faults;  // a few of them, one a line

    bool passed() const { return centres_wrong == 0 && border_wrong == 0; }
    std::string summary() const;
};

// Colour channels may be off by this much: renderers round differently;
// EGA colours differ by at least 0x55 in some channel.
constexpr int kChannelTolerance = 4;

WindowCheck check_window(const IndexedImage& page, const RgbImage& window);

}  // namespace nascora::e2e
