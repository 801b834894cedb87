// SPDX-License-Identifier: MIT
// The X window of an OpenGL context on Mesa's GLX (known by its
// GLX_MESA_copy_sub_buffer extension), whose software rasterizers swap by
// copying the back buffer to the window and keep the back buffer: a picture
// that changes a few rows can then be drawn for those rows alone, while the
// window keeps the size the buffers were drawn at.
#pragma once

#include <SDL.h>

namespace nascora {

class MesaGlxWindow {
public:
    MesaGlxWindow() = default;
    // Looks at `window`'s current OpenGL context; where it is not Mesa's
    // GLX on X (another video driver, no such extension) available() is
    // false.
    explicit MesaGlxWindow(SDL_Window* window);

    bool available() const { return display_ != nullptr; }
    // The window's size as the X server has it now, which is what the
    // driver sizes its buffers by (SDL's idea of it can differ: a full
    // screen window without a window manager keeps its size); 0 x 0 when
    // unknown.
    void size(int& w, int& h) const;

private:
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
};

}  // namespace nascora
