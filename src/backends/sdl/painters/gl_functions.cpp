// SPDX-License-Identifier: MIT
#include "backends/sdl/painters/gl_functions.h"

#include <SDL_video.h>

namespace nascora {

// Expands the function list into one lookup per pointer; a missing function makes the result
// false, but the names after it are still looked up.
bool GlFunctions::load() {
    bool all = true;
#define NASCORA_GL_LOAD(result, name, arguments)                                \
    name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress("gl" #name)); \
    all = all && name != nullptr;
    NASCORA_GL_FUNCTIONS(NASCORA_GL_LOAD)
#undef NASCORA_GL_LOAD
    return all;
}

}  // namespace nascora
