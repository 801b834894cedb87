// SPDX-License-Identifier: MIT
// A short line the window draws over its picture for a while (where PrtSc's
// picture went, in full screen, where no title bar shows it). It is the
// window's, not the page's: saved pictures never hold it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backends/desktop/window_geometry.h"

namespace nascora {

struct WindowNote {
    // The note's own pixels, 0xFFRRGGBB row by row, w x h of them...
    int w = 0;
    int h = 0;
    std::vector<uint32_t> pixels;
    // ...each shown as a square of scale x scale window pixels at `place`.
    int scale = 1;
    Rect place = {0, 0, 0, 0};
    bool empty() const { return w == 0; }
};

// `text` (UTF-8) in the 8x8 font, white on black in a grey frame, centred
// at the top of the picture `area`, as large as reads well there. A text
// too long for the area loses its beginning, so that a file's name stays;
// an area too small for a few characters gets no note.
WindowNote window_note(const std::string& text, Rect area);

}  // namespace nascora
