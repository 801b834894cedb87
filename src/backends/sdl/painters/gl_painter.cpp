// SPDX-License-Identifier: MIT
#include "backends/sdl/painters/gl_painter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "backends/sdl/painters/picture_path.h"
#include "backends/sdl/painters/sharp_bilinear_shader.h"
#include "platform/page.h"

namespace nascora {

namespace {

constexpr GLuint kCorner = 0;
constexpr GLfloat kCorners[] = {0, 0, 1, 0, 0, 1, 1, 1};

// The major version in GL_VERSION: "2.1 Mesa ..." or "OpenGL ES 2.0 ...".
int major_version(const char* version) {
    if (!version) return 0;
    const char* digits = version;
    while (*digits && (*digits < '0' || *digits > '9')) ++digits;
    return std::atoi(digits);
}

GLuint texture(GlFunctions& gl) {
    GLuint name = 0;
    gl.GenTextures(1, &name);
    gl.BindTexture(GL_TEXTURE_2D, name);
    // The shader reads whole texels and blends them itself.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

GLuint shader(GlFunctions& gl, GLenum type, const std::string& text) {
    GLuint name = gl.CreateShader(type);
    const GLchar* source = text.c_str();
    gl.ShaderSource(name, 1, &source, nullptr);
    gl.CompileShader(name);
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(name, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return name;
    gl.DeleteShader(name);
    return 0;
}

}  // namespace

std::unique_ptr<GlPainter> GlPainter::make(SDL_Window* window, std::string& why) {
    bool es = false;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        context = SDL_GL_CreateContext(window);
        es = true;
    }
    if (!context) {
        why = std::string("no OpenGL context: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GlPainter> painter(new GlPainter(window, context));
    if (!painter->set_up(es, why)) return nullptr;
    return painter;
}

bool GlPainter::set_up(bool es, std::string& why) {
    if (!gl_.load()) {
        why = "OpenGL lacks shaders";
        return false;
    }
    const char* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
    renderer_ = renderer ? renderer : "";
    if (major_version(version) < 2) {
        why = std::string("OpenGL ") + (version ? version : "of no version") + " lacks shaders";
        return false;
    }
    // Pictures are shown as soon as they are drawn, as SDL's renderer does.
    SDL_GL_SetSwapInterval(0);

    GLuint vertex = shader(gl_, GL_VERTEX_SHADER, sharp_bilinear_vertex_shader(es));
    GLuint fragment = shader(gl_, GL_FRAGMENT_SHADER, sharp_bilinear_fragment_shader(es));
    if (vertex && fragment) {
        program_ = gl_.CreateProgram();
        gl_.AttachShader(program_, vertex);
        gl_.AttachShader(program_, fragment);
        gl_.BindAttribLocation(program_, kCorner, kCornerAttribute);
        gl_.LinkProgram(program_);
    }
    if (vertex) gl_.DeleteShader(vertex);
    if (fragment) gl_.DeleteShader(fragment);
    GLint linked = GL_FALSE;
    if (program_) gl_.GetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        why = "the OpenGL shaders do not build";
        return false;
    }
    gl_.UseProgram(program_);
    gl_.Uniform1i(gl_.GetUniformLocation(program_, kTextureUniform), 0);
    texels_at_ = gl_.GetUniformLocation(program_, kTextureSizeUniform);
    factor_at_ = gl_.GetUniformLocation(program_, kFactorUniform);
    gl_.EnableVertexAttribArray(kCorner);
    gl_.VertexAttribPointer(kCorner, 2, GL_FLOAT, GL_FALSE, 0, kCorners);

    note_ = texture(gl_);
    page_ = texture(gl_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kScreenWidth, kScreenHeight, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
    if (GLenum error = gl_.GetError(); error != GL_NO_ERROR) {
        why = "OpenGL error " + std::to_string(error) + " while setting up";
        return false;
    }
    // A rasterizer on the processor pays for every pixel it shades, so a
    // key that changes a few rows has those rows alone drawn. Mesa's GLX
    // swaps for it by copying the back buffer to the window and keeps the
    // back buffer, which thus holds the rest of the picture; a graphics
    // card's swap exchanges buffers instead, and draws the whole for little.
    if (software_rasterizer(renderer_)) mesa_glx_ = MesaGlxWindow(window_);
    return true;
}

GlPainter::~GlPainter() {
    if (page_) gl_.DeleteTextures(1, &page_);
    if (note_) gl_.DeleteTextures(1, &note_);
    if (program_) gl_.DeleteProgram(program_);
    SDL_GL_DeleteContext(context_);
}

Size GlPainter::output_size() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void GlPainter::update(const uint32_t* pixels, int first, int last) {
    gl_.BindTexture(GL_TEXTURE_2D, page_);
    // The pixels' bytes go in as they lie, B, G, R, A; the shader swaps.
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, first, kScreenWidth, last - first + 1, GL_RGBA,
                      GL_UNSIGNED_BYTE, pixels + static_cast<size_t>(first) * kScreenWidth);
}

void GlPainter::draw(GLuint texture, Rect place, Size out, Size texels, Size factor) {
    // GL counts rows from the bottom.
    gl_.Viewport(place.x, out.h - place.y - place.h, place.w, place.h);
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    gl_.Uniform2f(texels_at_, static_cast<GLfloat>(texels.w), static_cast<GLfloat>(texels.h));
    gl_.Uniform2f(factor_at_, static_cast<GLfloat>(factor.w), static_cast<GLfloat>(factor.h));
    gl_.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlPainter::paint(Rect area, const WindowNote& note, unsigned note_serial) {
    if (mesa_glx_.available()) {
        // Mesa's GLX takes the window's size anew when the context is made
        // current; left alone, it went on drawing in buffers of the size
        // before (seen after leaving full screen under load, the picture
        // drawn 27 rows low, whatever was drawn after).
        int w, h;
        mesa_glx_.size(w, h);
        if (Size{w, h} != bound_) {
            SDL_GL_MakeCurrent(window_, nullptr);
            SDL_GL_MakeCurrent(window_, context_);
            bound_ = {w, h};
        }
    }
    Size out = output_size();
    // The picture covers a 4:3 window whole; borders only where it does not.
    if (area != Rect{0, 0, out.w, out.h}) {
        gl_.Viewport(0, 0, out.w, out.h);
        gl_.ClearColor(0, 0, 0, 1);
        gl_.Clear(GL_COLOR_BUFFER_BIT);
    }
    draw_picture(area, out);
    if (!note.empty()) {
        if (note_serial != note_serial_) {
            gl_.BindTexture(GL_TEXTURE_2D, note_);
            gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, note.w, note.h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                           note.pixels.data());
            note_serial_ = note_serial;
        }
        // Whole blocks at the note's own scale.
        draw(note_, note.place, out, {note.w, note.h}, {note.scale, note.scale});
    }
    // The driver may size its buffers by what the window was at the swap
    // before: only a second whole picture at the same size is sure to be
    // in buffers of that size.
    swap();
    Size before = last_whole_;
    last_whole_ = whole_ = {0, 0};
    if (mesa_glx_.available()) {
        int w, h;
        mesa_glx_.size(w, h);
        if (Size{w, h} == out) last_whole_ = out;
        if (last_whole_ == out && before == out) whole_ = out;
        // The window has the size now, but this picture may have gone into
        // buffers of the size before, and nothing may come to draw it
        // again: once more, into buffers of this size.
        if (last_whole_ == out && before != out) paint(area, note, note_serial);
    }
}

void GlPainter::swap() {
    // On the processor the drawing must be done before the copy anyway;
    // waiting for it here keeps a picture drawn under load from reaching
    // the window unfinished (seen as a last picture that never showed).
    if (mesa_glx_.available()) gl_.Finish();
    SDL_GL_SwapWindow(window_);
}

void GlPainter::draw_picture(Rect area, Size out) {
    if (area.w <= 0) return;
    Size scaled = sharp_intermediate({area.w, area.h});
    draw(page_, area, out, {kScreenWidth, kScreenHeight},
         {scaled.w / kScreenWidth, scaled.h / kScreenHeight});
}

bool GlPainter::paint_rows(Rect area, int first, int last) {
    Size out = output_size();
    if (!mesa_glx_.available() || out != whole_ || area.w <= 0) return false;
    // Only where the window has kept the size of the last whole pictures:
    // in buffers of another size the rows would land elsewhere.
    int now_w, now_h;
    mesa_glx_.size(now_w, now_h);
    if (Size{now_w, now_h} != out) return false;
    // The window rows of those page rows, and the seams beside them.
    int top = std::max(0, static_cast<int>(int64_t{first} * area.h / kScreenHeight) - 1);
    int bottom = std::min(
        area.h,
        static_cast<int>((int64_t{last + 1} * area.h + kScreenHeight - 1) / kScreenHeight) + 1);
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(area.x, out.h - area.y - bottom, area.w, bottom - top);
    draw_picture(area, out);
    gl_.Disable(GL_SCISSOR_TEST);
    swap();
    return true;
}

}  // namespace nascora
