/*
 * Integer arithmetic alone sizes the window, places the picture in it and picks the enlargement to
 * scale down from.
 */
#include "backends/sdl/sdl_geometry.h"

#include <algorithm>

#include "platform/page.h"

namespace nascora {

Size default_window_size(int usable_w, int usable_h) {
    // A usable area of 1920 x 1040 gives min(3, 2) = 2; one of 0 x 0 still gives 1.
    int k = std::max(1, std::min(usable_w / kMonitorShape.w, usable_h / kMonitorShape.h));
    return {kMonitorShape.w * k, kMonitorShape.h * k};
}

Rect letterbox(int w, int h) {
    if (w <= 0 || h <= 0) return {0, 0, 0, 0};
    int pw = w, ph = h;
    // Rounded to the nearest pixel; the 4:3 side never exceeds the window.
    if (w * 3 >= h * 4)
        pw = std::min(w, (h * 4 + 1) / 3);
    else
        ph = std::min(h, (w * 3 + 2) / 4);
    return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

Size sharp_intermediate(Size target) {
    // Rounded up: a 1024 x 768 target takes factors 2 and 3, so 1280 x 1050.
    auto factor = [](int want, int have) { return std::max(1, (want + have - 1) / have); };
    return {kScreenWidth * factor(target.w, kScreenWidth),
            kScreenHeight * factor(target.h, kScreenHeight)};
}

}  // namespace nascora
