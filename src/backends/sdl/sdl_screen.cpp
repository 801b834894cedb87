#include "backends/sdl/sdl_screen.h"

#include <cstdio>

#include "platform/display.h"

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
    // Hidden: WindowShowing shows it.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.full_screen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Nascora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                               size.h, flags);
    if (!window_) {
        why = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    set_icon(window_, options);
    has_picture_ = false;
    frame_fitted_ = false;
    return true;
}

bool SdlScreen::make_renderer(std::string& why) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_)
        page_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  kScreenWidth, kScreenHeight);
    if (!page_) {
        why = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_SetTextureScaleMode(page_, SDL_ScaleModeNearest);
    // The texture the first picture is scaled through, made while the
    // program draws it.
    int w, h;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
        Rect area = letterbox(w, h);
        if (area.w > 0) intermediate(sharp_intermediate({area.w, area.h}));
    }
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
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) return;
    int w, h;
    SDL_GetWindowSize(window_, &w, &h);
    Size fits =
        scale_ > 0 ? times_monitor(scale) : default_window_size(usable_.w, usable_.h, frame);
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
    if (scaled_) SDL_DestroyTexture(scaled_);
    if (page_) SDL_DestroyTexture(page_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    scaled_ = page_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    scaled_size_ = {0, 0};
    has_picture_ = false;
}

void SdlScreen::show(const Page& page, const Palette& palette) {
    if (!page_) return;
    void* pixels;
    int pitch;
    if (SDL_LockTexture(page_, nullptr, &pixels, &pitch) != 0) return;
    page_to_argb(page, palette, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(page_);
    has_picture_ = true;
    repaint();
}

SDL_Texture* SdlScreen::intermediate(Size size) {
    if (size == scaled_size_) return scaled_;
    if (scaled_) SDL_DestroyTexture(scaled_);
    scaled_ = nullptr;
    scaled_size_ = size;
    if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
    scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                size.w, size.h);
    if (scaled_) SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
    return scaled_;
}

void SdlScreen::repaint() {
    // Until the first picture there is nothing to show: the window stays as
    // it came, rather than spend a frame on black.
    if (!renderer_ || !has_picture_) return;
    int w, h;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Rect area = letterbox(w, h);
    if (has_picture_ && area.w > 0) {
        SDL_Rect target = {area.x, area.y, area.w, area.h};
        SDL_Texture* scaled = intermediate(sharp_intermediate({area.w, area.h}));
        // Without a render target (or too large a texture) the page goes
        // straight to the window, nearest neighbour: uneven rows, but shown.
        if (scaled && SDL_SetRenderTarget(renderer_, scaled) == 0) {
            SDL_RenderCopy(renderer_, page_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, scaled, nullptr, &target);
        } else {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, page_, nullptr, &target);
        }
    }
    SDL_RenderPresent(renderer_);
}

void SdlScreen::toggle_full_screen() {
    if (!window_) return;
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    repaint();
}

}  // namespace nascora
