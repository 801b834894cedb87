// SPDX-License-Identifier: MIT
// e2e_minimal_sdl [--describe] [WIDTHxHEIGHT]
//
// The least a window program does to show a picture, as the floor for the
// program's figures: a window of the size given (1280 x 960 by default), a
// renderer, and one 640 x 350 texture scaled to the whole window. Each key
// copies the texture in anew, another grey, and shows it; closing the
// window ends it. With --describe, prints the renderer SDL chose (and, for
// OpenGL, the driver's renderer) and ends.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void describe(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("renderer: SDL %s", info.name);
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* gl =
        std::strncmp(info.name, "opengl", 6) == 0 && get_string ? get_string(kGlRenderer) : nullptr;
    if (gl) std::printf(", OpenGL renderer \"%s\"", reinterpret_cast<const char*>(gl));
    std::printf("\n");
}

void show(SDL_Renderer* renderer, SDL_Texture* texture, uint32_t grey) {
    std::vector<uint32_t> pixels(640 * 350, 0xFF000000 | grey * 0x010101);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 640 * 4);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    bool describing = false;
    int w = 1280, h = 960;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--describe") == 0)
            describing = true;
        else if (std::sscanf(argv[i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0)
            return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          w, h, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STREAMING, 640, 350)
                                    : nullptr;
    if (!texture) return 1;
    if (describing) {
        describe(renderer);
        SDL_Quit();
        return 0;
    }
    uint32_t grey = 0x55;
    show(renderer, texture, grey);
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
        if (event.type != SDL_KEYDOWN) continue;
        grey = grey == 0x55 ? 0xAA : 0x55;
        show(renderer, texture, grey);
    }
    SDL_Quit();
    return 0;
}
