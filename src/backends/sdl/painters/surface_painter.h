// SPDX-License-Identifier: MIT
// The picture drawn on the processor, straight into the window's own
// pixels (SDL's window surface, which SDL's X11 driver shows through
// shared memory a rectangle at a time), where OpenGL is not to be had: the
// sharp scaling's taps made once per size, and only the window rows that
// show changed page rows painted and shown again.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/painters/painter.h"
#include "backends/sharp_scaling/sharp_scaler.h"

namespace nascora {

class SurfacePainter : public Painter {
public:
    // Null, saying why, where `window` has no surface of 32-bit RGB pixels.
    static std::unique_ptr<SurfacePainter> make(SDL_Window* window, std::string& why);

    Size output_size() override;
    void update(const uint32_t* pixels, int first, int last) override;
    void paint(Rect area, const WindowNote& note, unsigned note_serial) override;
    bool paint_rows(Rect area, int first, int last) override;
    void prepare(Rect area) override;

private:
    explicit SurfacePainter(SDL_Window* window);
    // The window's surface, with 32-bit RGB pixels; null otherwise.
    SDL_Surface* surface();
    SharpScaler& scaler_for(Size size);
    void paint_note(SDL_Surface* surface, const WindowNote& note);

    SDL_Window* window_;
    std::vector<uint32_t> page_;  // the page's pixels as last updated
    std::optional<SharpScaler> scaler_;
    // The surface the whole picture was last painted into, and where: rows
    // alone can be painted over that picture only.
    SDL_Surface* painted_ = nullptr;
    Size painted_size_ = {0, 0};
    Rect painted_area_ = {0, 0, 0, 0};
};

}  // namespace nascora
