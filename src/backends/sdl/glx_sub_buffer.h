// Mesa's GLX on X (known by GLX_MESA_copy_sub_buffer), whose software
// rasterizers swap by copying the back buffer to the window and keep it: a
// picture that changes a few rows can then be drawn for those rows alone,
// while the window keeps the size the buffers were drawn at.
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

private:
    using Copy = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    Copy copy_ = nullptr;
};

}  // namespace nascora
