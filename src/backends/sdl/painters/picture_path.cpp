// SPDX-License-Identifier: MIT
#include "backends/sdl/painters/picture_path.h"

namespace nascora {

// Chooses from strings alone: a null or empty driver name means OpenGL, while rasterizer names
// match anywhere in the text, case-sensitively.
bool draws_with_opengl(const char* render_driver) {
    return !render_driver || !*render_driver;
}

bool software_rasterizer(std::string_view gl_renderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast"})
        if (gl_renderer.find(name) != std::string_view::npos) return true;
    return false;
}

}  // namespace nascora
