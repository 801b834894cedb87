// SPDX-License-Identifier: MIT
// The picture drawn by OpenGL on the window's own context: the page a
// 640 x 350 texture, only its changed rows copied in, drawn straight to
// the window by the sharp-bilinear shader.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "backends/sdl/painters/gl_functions.h"
#include "backends/sdl/painters/mesa_glx_window.h"
#include "backends/sdl/painters/painter.h"

namespace nascora {

class GlPainter : public Painter {
public:
    // Draws in `window`, made with SDL_WINDOW_OPENGL: OpenGL 2.1, else
    // OpenGL ES 2.0. Null, saying why, where neither can be had or the
    // shaders do not build.
    static std::unique_ptr<GlPainter> make(SDL_Window* window, std::string& why);
    ~GlPainter() override;

    // The driver's own name for what draws, as GL_RENDERER gives it.
    const std::string& renderer() const { return renderer_; }
    // How much of the window a change draws anew, in words.
    std::string how() const {
        return mesa_glx_.available() ? "the changed rows alone" : "the whole picture at a change";
    }

    Size output_size() override;
    void update(const uint32_t* pixels, int first, int last) override;
    void paint(Rect area, const WindowNote& note, unsigned note_serial) override;
    bool paint_rows(Rect area, int first, int last) override;

private:
    GlPainter(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    void draw_picture(Rect area, Size out);
    void swap();
    bool set_up(bool es, std::string& why);
    void draw(GLuint texture, Rect place, Size out, Size texels, Size factor);

    SDL_Window* window_;
    SDL_GLContext context_;
    GlFunctions gl_;
    std::string renderer_;
    GLuint program_ = 0;
    GLuint page_ = 0;
    GLuint note_ = 0;
    GLint texels_at_ = -1;
    GLint factor_at_ = -1;
    unsigned note_serial_ = 0;
    // Where the back buffer can be shown a part at a time, the window's
    // size when it was last shown whole: the back buffer holds that picture.
    MesaGlxWindow mesa_glx_;
    Size whole_ = {0, 0};
    Size last_whole_ = {0, 0};  // the size of the last whole picture, where the X server agreed
    Size bound_ = {0, 0};       // the window's size when the context was last made current
};

}  // namespace nascora
