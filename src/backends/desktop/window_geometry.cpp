// SPDX-License-Identifier: MIT
#include "backends/desktop/window_geometry.h"

#include <algorithm>

#include "platform/page.h"

namespace nascora {

namespace {

// How many times 640 x 480 fits into w x h.
int whole_multiples(int w, int h) {
    return std::max(0, std::min(w / kMonitorShape.w, h / kMonitorShape.h));
}

}  // namespace

Size default_window_size(int usable_w, int usable_h, Frame frame) {
    if (usable_w <= 0 || usable_h <= 0) return kMonitorShape;
    int room_w = usable_w - frame.left - frame.right;
    int room_h = usable_h - frame.top - frame.bottom;
    int k = whole_multiples(room_w, room_h);
    bool next_misses_by_the_frame = whole_multiples(usable_w, usable_h) > k;
    // At 640 x 480 itself the page's rows are blended the most; a desktop
    // with room for more gets the larger 4:3 picture instead.
    if (k > 1 && !next_misses_by_the_frame) return {kMonitorShape.w * k, kMonitorShape.h * k};
    // The largest 4 x 3 multiple of a pixel within the room; at least one
    // pixel, however small the desktop.
    int unit = std::max(1, std::min(room_w / 4, room_h / 3));
    return {4 * unit, 3 * unit};
}

int fitting_scale(int scale, int usable_w, int usable_h, Frame frame) {
    if (usable_w <= 0 || usable_h <= 0) return scale;
    int fits =
        whole_multiples(usable_w - frame.left - frame.right, usable_h - frame.top - frame.bottom);
    return std::max(1, std::min(scale, fits));
}

std::string scale_note(int asked, int given, int usable_w, int usable_h) {
    auto size = [](int w, int h) { return std::to_string(w) + " x " + std::to_string(h); };
    return "nascora: --scale " + std::to_string(asked) + " does not fit the " +
           size(usable_w, usable_h) + " desktop; the window opens at --scale " +
           std::to_string(given) + ", " + size(kMonitorShape.w * given, kMonitorShape.h * given);
}

Rect centred_window(Rect usable, Size size, Frame frame) {
    int outer_w = size.w + frame.left + frame.right;
    int outer_h = size.h + frame.top + frame.bottom;
    int x = usable.x + std::max(0, (usable.w - outer_w) / 2) + frame.left;
    int y = usable.y + std::max(0, (usable.h - outer_h) / 2) + frame.top;
    return {x, y, size.w, size.h};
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
    auto factor = [](int want, int have) { return std::max(1, (want + have - 1) / have); };
    return {kScreenWidth * factor(target.w, kScreenWidth),
            kScreenHeight * factor(target.h, kScreenHeight)};
}

}  // namespace nascora
