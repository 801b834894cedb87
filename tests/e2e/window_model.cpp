// SPDX-License-Identifier: MIT
#include "window_model.h"

#include <algorithm>
#include <cmath>

namespace nascora::e2e {

Area picture_area(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    int pw = w, ph = h;
    if (w * 3 >= h * 4)
        pw = static_cast<int>(std::lround(h * 4 / 3.0));
    else
        ph = static_cast<int>(std::lround(w * 3 / 4.0));
    pw = std::min(pw, w);
    ph = std::min(ph, h);
    return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

AxisScale::AxisScale(int shown, int source)
    : shown_(shown), source_(source), factor_(std::max(1, (shown + source - 1) / source)) {}

int AxisScale::window_pixel(int s) const {
    // floor((s + 0.5) * shown / source), in integers.
    return static_cast<int>((2LL * s + 1) * shown_ / (2LL * source_));
}

AxisScale::Span AxisScale::sources(int i) const {
    const int texels = source_ * factor_;
    // Linear filtering samples at the window pixel's centre, in texels of
    // the scaled-up picture; texel t is centred on t + 0.5.
    const double centre = (i + 0.5) * texels / shown_ - 0.5;
    const double low = centre - kSlack, high = centre + kSlack;
    Span span{source_, -1};
    for (int t = static_cast<int>(std::floor(low)); t <= static_cast<int>(std::floor(high)) + 1;
         ++t) {
        double distance = t < low ? low - t : t > high ? t - high : 0.0;
        if (1.0 - distance < kMinWeight) continue;
        int s = std::clamp(t, 0, texels - 1) / factor_;
        span.first = std::min(span.first, s);
        span.last = std::max(span.last, s);
    }
    return span;
}

}  // namespace nascora::e2e
