// SPDX-License-Identifier: MIT
#include "backends/sdl/sdl_screen.h"

#include <cstdio>
#include <cstdlib>

#include "backends/sdl/painters/gl_painter.h"
#include "backends/sdl/painters/picture_path.h"
#include "backends/sdl/painters/renderer_painter.h"
#include "backends/sdl/painters/surface_painter.h"
#include "backends/sdl/window/full_screen.h"
#include "backends/sdl/window/sdl_video_driver.h"
#include "platform/changed_rows.h"
#include "platform/display.h"
#include "platform/quoted.h"

namespace nascora {

namespace {

Size times_monitor(int scale) {
    return {kMonitorShape.w * scale, kMonitorShape.h * scale};
}

// The icon's pixels as an SDL surface over them; SDL copies what it needs.
void set_icon(SDL_Window* window, const WindowOptions& options) {
    if (!options.icon || options.icon_size <= 0) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceFrom(
        const_cast<uint32_t*>(options.icon), options.icon_size, options.icon_size, 32,
        options.icon_size * 4, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

bool SdlScreen::open(const WindowOptions& options, std::string& why) {
    if (SDL_GetDisplayUsableBounds(0, &usable_) != 0) usable_ = {0, 0, 0, 0};
    scale_ = options.scale;
    told_scale_ = scale_;
    Size size = scale_ > 0 ? times_monitor(fitting_scale(scale_, usable_.w, usable_.h))
                           : default_window_size(usable_.w, usable_.h);
    int x, y;
    place_.opening(options, usable_, size, x, y);
    // Hidden: WindowShowing shows it.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    auto create = [&](Uint32 with) {
        return SDL_CreateWindow("Nascora", x, y, size.w, size.h, flags | with);
    };
    gl_window_ = false;
    no_gl_.clear();
    verbose_ = options.verbose;
    if (draws_with_opengl(std::getenv("SDL_RENDER_DRIVER"))) {
        // Only colour: the picture needs neither depth nor stencil.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = create(SDL_WINDOW_OPENGL);
        gl_window_ = window_ != nullptr;
        if (!window_) no_gl_ = std::string("no OpenGL window: ") + SDL_GetError();
    }
    // Without OpenGL (no GLX on the X server, say), a plain window.
    if (!window_) window_ = create(0);
    if (!window_) {
        why = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    set_icon(window_, options);
    // A size hint to the window manager: never too small to read.
    SDL_SetWindowMinimumSize(window_, kSmallestWindow.w, kSmallestWindow.h);
    // Before the window shows, once it is known whether a window manager
    // will make it full screen.
    if (options.full_screen) full_screen_.set(window_, true);
    has_picture_ = false;
    frame_fitted_ = false;
    return true;
}

bool SdlScreen::make_renderer(std::string& why) {
    std::string line;
    if (gl_window_) {
        std::unique_ptr<GlPainter> gl = GlPainter::make(window_, no_gl_);
        if (gl) line = "OpenGL, " + gl->renderer() + " (" + gl->how() + ")";
        painter_ = std::move(gl);
        // What follows starts from SDL's own settings.
        if (!painter_) SDL_GL_ResetAttributes();
    }
    const char* render_driver = std::getenv("SDL_RENDER_DRIVER");
    std::string no_surface;
    if (!painter_ && draws_with_opengl(render_driver)) {
        // The processor paints the changed rows into the window's own
        // pixels: less work than any of SDL's renderers without OpenGL.
        painter_ = SurfacePainter::make(window_, no_surface);
        if (painter_)
            line =
                "the processor, into the window's pixels, the changed rows alone (" + no_gl_ + ")";
    }
    if (!painter_) {
        painter_ = RendererPainter::make(window_, why);
        if (painter_)
            line =
                "SDL's renderer, in two passes (" +
                (render_driver && *render_driver ? "SDL_RENDER_DRIVER=" + in_quotes(render_driver)
                                                 : no_gl_ + "; " + no_surface) +
                ")";
    }
    if (!painter_) {
        // As good as no window: the same words as when none opens.
        why = no_window_reason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                               "SDL can draw nothing in its windows (" + why + ")");
        close();
        return false;
    }
    if (verbose_) std::fprintf(stderr, "nascora: the window is painted by %s\n", line.c_str());
    pixels_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
    // Whatever the first picture needs made, made while the program draws
    // it.
    Size out = painter_->output_size();
    painter_->prepare(letterbox(out.w, out.h));
    return true;
}

void SdlScreen::fit_frame_once() {
    if (frame_fitted_ || !window_) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
        frame_fitted_ = true;  // this video driver cannot tell
        tell_scale(fitting_scale(scale_, usable_.w, usable_.h));
        return;
    }
    if (top + left + bottom + right == 0) {
        // No frame yet, or none at all; a window manager tells the frame
        // before it shows the window.
        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN)
            tell_scale(fitting_scale(scale_, usable_.w, usable_.h));
        return;
    }
    frame_fitted_ = true;
    // The size and place that fit window and frame together.
    Frame frame = {top, left, bottom, right};
    int scale = fitting_scale(scale_, usable_.w, usable_.h, frame);
    tell_scale(scale);
    if (in_full_screen(window_)) return;
    int w, h;
    SDL_GetWindowSize(window_, &w, &h);
    Size fits =
        scale_ > 0 ? times_monitor(scale) : default_window_size(usable_.w, usable_.h, frame);
    // A remembered size stays as it was left, larger than the default
    // too, wherever it fits with its frame.
    if (place_.remembered_size() && usable_.w > 0)
        fits = {usable_.w - frame.left - frame.right, usable_.h - frame.top - frame.bottom};
    if (fits.w >= w && fits.h >= h) return;
    Rect place = centred_window({usable_.x, usable_.y, usable_.w, usable_.h}, fits, frame);
    SDL_SetWindowSize(window_, fits.w, fits.h);
    SDL_SetWindowPosition(window_, place.x, place.y);
}

void SdlScreen::tell_scale(int scale) {
    if (scale_ <= 0 || scale >= told_scale_) return;
    std::fprintf(stderr, "%s\n", scale_note(scale_, scale, usable_.w, usable_.h).c_str());
    told_scale_ = scale;
}

void SdlScreen::close() {
    painter_.reset();
    place_.closing(window_);
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    gl_window_ = false;
    has_picture_ = false;
    note_text_.clear();
    note_ = {};
}

void SdlScreen::show(const Page& page, const Palette& palette) {
    if (!painter_) return;
    RowSpan rows = {0, kScreenHeight - 1};
    if (has_picture_ && palette == shown_palette_) {
        rows = changed_rows(page, shown_);
        if (rows.empty()) return;
    }
    page_rows_to_argb(page, palette, pixels_.data(), kScreenWidth, rows.first, rows.last);
    painter_->update(pixels_.data(), rows.first, rows.last);
    bool whole = !has_picture_;
    shown_ = page;
    shown_palette_ = palette;
    has_picture_ = true;
    // Only the rows that changed, where the rest can stay as shown.
    Size out = painter_->output_size();
    Rect area = letterbox(out.w, out.h);
    if (!whole && note_for(area).empty() && painter_->paint_rows(area, rows.first, rows.last))
        return;
    repaint();
}

void SdlScreen::note_in_full_screen(const std::string& text, uint64_t until) {
    note_text_ = text;
    note_until_ = until;
    note_ = {};
    ++note_serial_;
    repaint();
}

const WindowNote& SdlScreen::note_for(Rect area) {
    bool full = in_full_screen(window_);
    if (!note_text_.empty() && SDL_GetTicks64() >= note_until_) note_text_.clear();
    if (!full || note_text_.empty()) {
        static const WindowNote kNone;
        return kNone;
    }
    if (note_.empty() || area != note_area_) {
        note_ = window_note(note_text_, area);
        note_area_ = area;
        ++note_serial_;
    }
    return note_;
}

void SdlScreen::repaint() {
    // Until the first picture there is nothing to show: the window stays as
    // it came, rather than spend a frame on black.
    if (!painter_ || !has_picture_) return;
    Size out = painter_->output_size();
    Rect area = letterbox(out.w, out.h);
    painter_->paint(area, note_for(area), note_serial_);
}

void SdlScreen::toggle_full_screen() {
    if (!window_) return;
    place_.keep(window_);
    full_screen_.toggle(window_);
    repaint();
}

}  // namespace nascora
