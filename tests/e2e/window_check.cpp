// SPDX-License-Identifier: MIT
#include "window_check.h"

#include <algorithm>
#include <cstdio>

#include "window_model.h"

namespace nascora::e2e {

namespace {

// Compares a window screenshot with the page it should show. check_window finds the picture area,
// requires the pixels outside it to be black, then takes one window pixel for each page pixel and
// compares it with the range of page colours that can reach it. The totals go into WindowCheck,
// which summary turns into text; only the first kFaultsShown faults are described one by one.
constexpr int kFaultsShown = 8;

std::string hex(const Rgb& c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

// The bounds are ints, so 0 - 4 stays -4 and 255 + 4 stays 259 instead of wrapping round in eight
// bits.
bool within(uint8_t value, int low, int high) {
    return value >= low - kChannelTolerance && value <= high + kChannelTolerance;
}

}  // namespace

std::string WindowCheck::summary() const {
    char text[200];
    std::snprintf(text, sizeof text,
                  "%ld of %ld pixel centres wrong (%ld checked for the exact colour), %ld border "
                  "pixels not black",
                  centres_wrong, centres_checked, centres_exact, border_wrong);
    return text;
}

WindowCheck check_window(const IndexedImage& page, const RgbImage& window) {
    WindowCheck check;
    int faults = 0;
    auto fault = [&](const std::string& line) {
        // Past the limit a fault adds no line here, but the callers still count it in check, so
        // the totals stay complete.
        if (faults++ < kFaultsShown) check.first_faults += line + "\n";
    };
    Area area = picture_area(window.width, window.height);
    if (area.w < page.width || area.h < page.height) {
        // Counted as a wrong centre so that passed() is false although no pixel was compared.
        check.centres_wrong = 1;
        fault("window too small to check: " + std::to_string(window.width) + " x " +
              std::to_string(window.height));
        return check;
    }

    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            bool inside = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
            if (inside || window.at(x, y) == Rgb{}) continue;
            ++check.border_wrong;
            fault("border pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                  hex(window.at(x, y)));
        }

    AxisScale across(area.w, page.width), down(area.h, page.height);
    for (int sy = 0; sy < page.height; ++sy) {
        int wy = down.window_pixel(sy);
        AxisScale::Span rows = down.sources(wy);
        for (int sx = 0; sx < page.width; ++sx) {
            int wx = across.window_pixel(sx);
            AxisScale::Span columns = across.sources(wx);
            ++check.centres_checked;
            bool alone =
                rows.first == sy && rows.last == sy && columns.first == sx && columns.last == sx;
            if (alone) ++check.centres_exact;
            // The colours that may mix here: the pixel alone, or its
            // neighbours within the spans.
            Rgb low{255, 255, 255}, high{0, 0, 0};
            // Starting from white for low and black for high, the first colour replaces both. A
            // single source leaves them equal; sources of 00 and AA in a channel give 0 to 170,
            // which within widens to -4 to 174.
            for (int y = rows.first; y <= rows.last; ++y)
                for (int x = columns.first; x <= columns.last; ++x) {
                    const Rgb& c = kEga[page.at(x, y) & 15];
                    low = {std::min(low.r, c.r), std::min(low.g, c.g), std::min(low.b, c.b)};
                    high = {std::max(high.r, c.r), std::max(high.g, c.g), std::max(high.b, c.b)};
                }
            // wx and wy count from the corner of the picture area, so its offset is added to reach
            // the window pixel.
            const Rgb& seen = window.at(area.x + wx, area.y + wy);
            if (within(seen.r, low.r, high.r) && within(seen.g, low.g, high.g) &&
                within(seen.b, low.b, high.b))
                continue;
            ++check.centres_wrong;
            fault("page pixel (" + std::to_string(sx) + ", " + std::to_string(sy) +
                  ") at window (" + std::to_string(area.x + wx) + ", " +
                  std::to_string(area.y + wy) + ") is " + hex(seen) + ", expected " +
                  (alone ? hex(low) : "between " + hex(low) + " and " + hex(high)));
        }
    }
    return check;
}

}  // namespace nascora::e2e
