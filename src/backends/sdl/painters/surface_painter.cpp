// SPDX-License-Identifier: MIT
#include "backends/sdl/painters/surface_painter.h"

#include <algorithm>
#include <cstring>

#include "platform/page.h"

namespace nascora {

namespace {

constexpr std::ptrdiff_t kPagePitch = kScreenWidth * sizeof(uint32_t);

// Pixels laid out as the page's, 0x..RRGGBB in 32 bits.
bool takes_page_pixels(const SDL_PixelFormat* format) {
    return format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000 &&
           format->Gmask == 0x0000FF00 && format->Bmask == 0x000000FF;
}

uint32_t* pixel_at(SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                       static_cast<std::ptrdiff_t>(y) * surface->pitch) +
           x;
}

// Black around `area`, in at most four rectangles.
void fill_borders(SDL_Surface* surface, Rect area) {
    int w = surface->w, h = surface->h;
    const SDL_Rect borders[] = {{0, 0, w, area.y},
                                {0, area.y + area.h, w, h - area.y - area.h},
                                {0, area.y, area.x, area.h},
                                {area.x + area.w, area.y, w - area.x - area.w, area.h}};
    for (const SDL_Rect& border : borders)
        if (border.w > 0 && border.h > 0) SDL_FillRect(surface, &border, 0);
}

}  // namespace

SurfacePainter::SurfacePainter(SDL_Window* window)
    : window_(window), page_(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0xFF000000) {}

std::unique_ptr<SurfacePainter> SurfacePainter::make(SDL_Window* window, std::string& why) {
    // The X server's own pixels, not a texture of one of SDL's renderers
    // (which SDL would otherwise try first, and which would make the whole
    // window anew at every change); SDL_FRAMEBUFFER_ACCELERATION in the
    // environment still decides.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) {
        why = std::string("no window surface: ") + SDL_GetError();
        return nullptr;
    }
    if (!takes_page_pixels(surface->format)) {
        why = std::string("the window's pixels are ") +
              SDL_GetPixelFormatName(surface->format->format) + ", not 32-bit RGB";
        return nullptr;
    }
    return std::unique_ptr<SurfacePainter>(new SurfacePainter(window));
}

SDL_Surface* SurfacePainter::surface() {
    // Made anew by SDL after the window's size changed.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || !takes_page_pixels(surface->format)) return nullptr;
    return surface;
}

Size SurfacePainter::output_size() {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {w, h};
}

void SurfacePainter::update(const uint32_t* pixels, int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, kScreenHeight - 1);
    if (last < first) return;
    size_t at = static_cast<size_t>(first) * kScreenWidth;
    std::memcpy(page_.data() + at, pixels + at, static_cast<size_t>(last - first + 1) * kPagePitch);
}

SharpScaler& SurfacePainter::scaler_for(Size size) {
    if (!scaler_ || scaler_->width() != size.w || scaler_->height() != size.h)
        scaler_.emplace(kScreenWidth, kScreenHeight, size.w, size.h);
    return *scaler_;
}

void SurfacePainter::prepare(Rect area) {
    if (area.w > 0) scaler_for({area.w, area.h});
}

void SurfacePainter::paint(Rect area, const WindowNote& note, unsigned /*note_serial*/) {
    painted_ = nullptr;
    SDL_Surface* surface = this->surface();
    if (!surface) return;
    // The area as it fits this surface, should the window have changed
    // size since it was measured.
    Rect fits = {area.x, area.y, std::min(area.w, surface->w - area.x),
                 std::min(area.h, surface->h - area.y)};
    if (fits != area) area = {0, 0, 0, 0};
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    fill_borders(surface, area);
    if (area.w > 0)
        scaler_for({area.w, area.h})
            .paint_all(page_.data(), kPagePitch, pixel_at(surface, area.x, area.y), surface->pitch);
    if (!note.empty()) paint_note(surface, note);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
    // A note over the picture is gone with the next whole picture only.
    if (note.empty()) {
        painted_ = surface;
        painted_size_ = {surface->w, surface->h};
        painted_area_ = area;
    }
}

void SurfacePainter::paint_note(SDL_Surface* surface, const WindowNote& note) {
    // Whole blocks of scale x scale pixels, clipped to the window.
    int x0 = std::max(note.place.x, 0), y0 = std::max(note.place.y, 0);
    int x1 = std::min(note.place.x + note.w * note.scale, surface->w);
    int y1 = std::min(note.place.y + note.h * note.scale, surface->h);
    for (int y = y0; y < y1; ++y) {
        const uint32_t* from =
            note.pixels.data() + static_cast<size_t>((y - note.place.y) / note.scale) * note.w;
        uint32_t* to = pixel_at(surface, 0, y);
        for (int x = x0; x < x1; ++x) to[x] = from[(x - note.place.x) / note.scale];
    }
}

bool SurfacePainter::paint_rows(Rect area, int first, int last) {
    if (!painted_ || area != painted_area_ || area.w <= 0) return false;
    SDL_Surface* surface = this->surface();
    if (surface != painted_ || Size{surface->w, surface->h} != painted_size_) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    SharpRows rows = scaler_for({area.w, area.h})
                         .paint(page_.data(), kPagePitch, first, last,
                                pixel_at(surface, area.x, area.y), surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (rows.empty()) return true;
    SDL_Rect shown = {area.x, area.y + rows.first, area.w, rows.last - rows.first + 1};
    SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
    return true;
}

}  // namespace nascora
