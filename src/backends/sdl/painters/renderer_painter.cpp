// SPDX-License-Identifier: MIT
#include "backends/sdl/painters/renderer_painter.h"

#include "platform/page.h"

namespace nascora {

// Draws the page through an SDL renderer in two passes, first enlarged into a render target, then
// fitted to the window. update() changes only the page texture, and nothing is shown until paint()
// composes the whole window and presents it. prepare() and paint() share one cached render target,
// so a prepare() for the same size spares paint() the making of it.
std::unique_ptr<RendererPainter> RendererPainter::make(SDL_Window* window, std::string& why) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        why = SDL_GetError();
        return nullptr;
    }
    // The painter owns the renderer from here, so the failure return below frees it through the
    // destructor.
    std::unique_ptr<RendererPainter> painter(new RendererPainter(renderer));
    painter->page_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    if (!painter->page_) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureScaleMode(painter->page_, SDL_ScaleModeNearest);
    return painter;
}

// Textures go before the renderer, because destroying the renderer frees its textures too and
// their pointers would then dangle.
RendererPainter::~RendererPainter() {
    if (note_) SDL_DestroyTexture(note_);
    if (scaled_) SDL_DestroyTexture(scaled_);
    if (page_) SDL_DestroyTexture(page_);
    SDL_DestroyRenderer(renderer_);
}

Size RendererPainter::output_size() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {0, 0};
    return {w, h};
}

void RendererPainter::update(const uint32_t* pixels, int first, int last) {
    // `last` is included: rows 10 to 12 make a height of 3, read from pixel 10 * 640 = 6400 on.
    SDL_Rect rows = {0, first, kScreenWidth, last - first + 1};
    SDL_UpdateTexture(page_, &rows, pixels + static_cast<size_t>(first) * kScreenWidth,
                      kScreenWidth * 4);
}

void RendererPainter::prepare(Rect area) {
    if (area.w > 0) intermediate(sharp_intermediate({area.w, area.h}));
}

SDL_Texture* RendererPainter::intermediate(Size size) {
    // A failure is remembered as well: the size is stored before the texture is made, so null
    // comes back without another try until the size changes.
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

void RendererPainter::paint(Rect area, const WindowNote& note, unsigned note_serial) {
    // Clearing the whole window gives the black borders around the picture.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (area.w > 0) {
        SDL_Rect target = {area.x, area.y, area.w, area.h};
        SDL_Texture* scaled = intermediate(sharp_intermediate({area.w, area.h}));
        // Without a render target (or too large a texture) the page goes
        // straight to the window, nearest neighbour: uneven rows, but shown.
        if (scaled && SDL_SetRenderTarget(renderer_, scaled) == 0) {
            SDL_RenderCopy(renderer_, page_, nullptr, nullptr);
            // The window must be the target again before the scaled texture is used as a source.
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, scaled, nullptr, &target);
        } else {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, page_, nullptr, &target);
        }
    }
    if (!note.empty()) {
        // The texture is kept while the serial stays the same; one that could not be made is tried
        // again at the next paint.
        if (note_serial != note_serial_ || !note_) {
            if (note_) SDL_DestroyTexture(note_);
            note_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      note.w, note.h);
            if (note_) {
                SDL_SetTextureScaleMode(note_, SDL_ScaleModeNearest);
                SDL_UpdateTexture(note_, nullptr, note.pixels.data(), note.w * 4);
            }
            note_serial_ = note_serial;
        }
        SDL_Rect place = {note.place.x, note.place.y, note.place.w, note.place.h};
        if (note_) SDL_RenderCopy(renderer_, note_, nullptr, &place);
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace nascora
