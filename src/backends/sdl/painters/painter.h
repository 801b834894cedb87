// SPDX-License-Identifier: MIT
// What puts the picture into the window: OpenGL with the sharp-bilinear
// shader, or SDL's renderer in two passes where OpenGL is not to be had.
// Both show the same picture.
#pragma once

#include <cstdint>

#include "backends/desktop/pictures/window_note.h"
#include "backends/desktop/window_geometry.h"

namespace nascora {

class Painter {
public:
    virtual ~Painter() = default;

    // The window's size in pixels.
    virtual Size output_size() = 0;
    // Rows `first` to `last` of the picture changed; `pixels` holds the
    // whole 640 x 350 picture, 0xFFRRGGBB.
    virtual void update(const uint32_t* pixels, int first, int last) = 0;
    // Shows the picture in `area` of the window, black around it, and
    // `note` over it unless it is empty. `note_serial` changes whenever
    // the note does.
    virtual void paint(Rect area, const WindowNote& note, unsigned note_serial) = 0;
    // Shows rows `first` to `last` of the picture in `area` anew, the rest
    // of the window left as the last paint() or paint_rows() showed it;
    // false, showing nothing, where that cannot be done (then paint()
    // shows the whole).
    virtual bool paint_rows(Rect /*area*/, int /*first*/, int /*last*/) { return false; }
    // Prepares for pictures of `area`'s size ahead of the first, where that
    // takes long.
    virtual void prepare(Rect /*area*/) {}
};

}  // namespace nascora
