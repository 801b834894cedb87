// Showing part of a picture drawn with OpenGL, where X's GLX can
// (GLX_MESA_copy_sub_buffer, as Mesa offers): the rows drawn anew are copied
// from the back buffer to the window, and the rest of the back buffer stays
// as it was, so that a key that changes a few rows is drawn and shown for
// the cost of those rows.
#pragma once

#include <SDL.h>

namespace nascora {

class GlxSubBuffer {
public:
    GlxSubBuffer() = default;
    // Finds the extension for `window`'s current OpenGL context; without
    // it (another video driver, no such extension) available() is false.
    explicit GlxSubBuffer(SDL_Window* window);

    bool available() const { return copy_ != nullptr; }
    // The window's size as the X server has it now, which is what the
    // driver sizes its buffers by (SDL's idea of it can differ: a full
    // screen window without a window manager keeps its size); 0 x 0 when
    // unknown.
    void size(int& w, int& h) const;
    // Copies the rectangle at (x, y), w x h pixels, in OpenGL's window
    // coordinates (y up from the bottom), from the back buffer to the
    // window.
    void copy(int x, int y, int w, int h) const;

private:
    using Copy = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    Copy copy_ = nullptr;
};

}  // namespace nascora
