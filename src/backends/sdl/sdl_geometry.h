// Where the 640 x 350 picture goes in the window. The picture was drawn for
// a 4:3 monitor, so its pixels are taller than wide; it is shown at that
// shape, as large as the window allows, centred between black borders.
#pragma once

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

// The monitor's shape, and the smallest window that shows it.
constexpr Size kMonitorShape = {640, 480};

// The window's first size: the largest whole multiple of 640 x 480 within
// the desktop's usable area, and never smaller than 640 x 480.
Size default_window_size(int usable_w, int usable_h);

// The largest 4:3 area of a window (or screen) of w x h pixels, centred;
// empty for an empty window.
Rect letterbox(int w, int h);

// The picture scaled up by whole factors, as small as can be while still
// covering `target` in both directions. Scaling this down to the target with
// linear filtering gives every row of the page the same height and keeps the
// colour of each pixel's centre ("sharp bilinear").
Size sharp_intermediate(Size target);

}  // namespace nascora
