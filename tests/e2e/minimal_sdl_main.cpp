// e2e_minimal_sdl [--describe]
//
// The least a window program does before its first picture, as the floor
// for the program's start-up: a window of the size the program opens on a
// 1280 x 1024 screen, a renderer, and one 640 x 350 texture shown in it.
// Then waits for the window to close. With --describe, prints the renderer
// SDL chose (and, for OpenGL, the driver's renderer) and ends.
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

}  // namespace

int main(int argc, char** argv) {
    bool describing = argc > 1 && std::strcmp(argv[1], "--describe") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 960, SDL_WINDOW_RESIZABLE);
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
    std::vector<uint32_t> pixels(640 * 350, 0xFF555555);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 640 * 4);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
    SDL_Quit();
    return 0;
}
