// SPDX-License-Identifier: MIT
// Where the 640 x 350 picture goes in the window. The picture was drawn for
// a 4:3 monitor, so its pixels are taller than wide; it is shown at that
// shape, as large as the window allows, centred between black borders.
#pragma once

#include <string>

namespace nascora {

struct Size {
    int w;
    int h;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int x;
    int y;
    int w;
    int h;
    bool operator==(const Rect&) const = default;
};

// The monitor's shape, and the window that shows one page pixel per pixel
// across.
constexpr Size kMonitorShape = {640, 480};

// The smallest window: a quarter of 640 x 480, where each 8-pixel-wide
// letter of the pages keeps 4 pixels and still reads, and the smallest
// screen the window is made to fit. The window manager is asked to keep the
// window at least this large, and a remembered size below it is refused.
constexpr Size kSmallestWindow = {320, 240};

// What the window manager draws around a window, in pixels a side.
struct Frame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    bool operator==(const Frame&) const = default;
};

// The window's size on a desktop whose usable area is usable_w x usable_h,
// so that window and frame fit it: the largest whole multiple of 640 x 480
// from twice up, which maps every page column onto the same number of
// pixels. Where none fits, where only 640 x 480 itself fits, or where the
// next multiple would fit but for the frame, the largest 4:3 size that fits
// instead: a whole multiple that much smaller would waste the desktop, and
// the sharp scaling keeps any size crisp. An unknown desktop (0 x 0) gets
// 640 x 480.
Size default_window_size(int usable_w, int usable_h, Frame frame = {});

// The multiple of 640 x 480 a window asked for at `scale` times gets on a
// desktop whose usable area is usable_w x usable_h: `scale` itself, or the
// largest smaller one whose window and frame fit, and never less than 1. An
// unknown desktop (0 x 0) takes the scale as asked.
int fitting_scale(int scale, int usable_w, int usable_h, Frame frame = {});

// The one line that tells the user of a scale made smaller to fit.
std::string scale_note(int asked, int given, int usable_w, int usable_h);

// Where a window of `size` goes so that it and its frame sit in the middle
// of the usable area (x, y, w, h) given: the window's own top left corner,
// inside the frame. Where the frame does not fit, its top left stays on the
// desktop, so that the title bar can still be reached.
Rect centred_window(Rect usable, Size size, Frame frame);

// The largest 4:3 area of a window (or screen) of w x h pixels, centred;
// empty for an empty window.
Rect letterbox(int w, int h);

// The picture scaled up by whole factors, as small as can be while still
// covering `target` in both directions. Scaling this down to the target with
// linear filtering gives every row of the page the same height and keeps the
// colour of each pixel's centre ("sharp bilinear").
Size sharp_intermediate(Size target);

}  // namespace nascora
