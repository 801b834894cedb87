// SPDX-License-Identifier: MIT
// The picture drawn by SDL's renderer where OpenGL is not to be had: the
// page scaled up by whole factors into a texture (nearest neighbour), that
// scaled down to the window (linear).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "backends/sdl/painters/painter.h"

namespace nascora {

class RendererPainter : public Painter {
public:
    // Null, saying why, where SDL has no renderer for `window`.
    static std::unique_ptr<RendererPainter> make(SDL_Window* window, std::string& why);
    ~RendererPainter() override;

    Size output_size() override;
    void update(const uint32_t* pixels, int first, int last) override;
    void paint(Rect area, const WindowNote& note, unsigned note_serial) override;
    void prepare(Rect area) override;

private:
    explicit RendererPainter(SDL_Renderer* renderer) : renderer_(renderer) {}
    // The texture scaled up by whole factors, made anew when the size changes.
    SDL_Texture* intermediate(Size size);

    SDL_Renderer* renderer_;
    SDL_Texture* page_ = nullptr;
    SDL_Texture* scaled_ = nullptr;
    Size scaled_size_ = {0, 0};
    SDL_Texture* note_ = nullptr;
    unsigned note_serial_ = 0;
};

}  // namespace nascora
