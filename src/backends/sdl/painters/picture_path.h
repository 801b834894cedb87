// SPDX-License-Identifier: MIT
// Which way the window's picture is drawn: OpenGL on the window's own
// context with the sharp-bilinear shader, or SDL's renderer.
#pragma once

#include <string_view>

namespace nascora {

// Where SDL_RENDER_DRIVER names one of SDL's renderers, the window draws
// through that one; otherwise with OpenGL where it can.
bool draws_with_opengl(const char* render_driver);

// Whether GL_RENDERER names a rasterizer that runs on the processor
// (Mesa's llvmpipe, softpipe, swrast) rather than a graphics card.
bool software_rasterizer(std::string_view gl_renderer);

}  // namespace nascora
