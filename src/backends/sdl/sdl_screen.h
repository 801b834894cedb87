// The window and what it shows: the visible page at the monitor's 4:3
// shape, scaled "sharp bilinear" (whole-number nearest-neighbour scaling up,
// then a linear scale down to the window), black borders around it.
#pragma once

#include <SDL.h>

#include <string>

#include "backends/sdl/sdl_geometry.h"
#include "backends/sdl/window_options.h"
#include "platform/page.h"

namespace nascora {

class SdlScreen {
public:
    SdlScreen() = default;
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;
    ~SdlScreen() { close(); }

    // Opens the window on the video subsystem, which must be up; then
    // make_renderer makes what draws in it (the longer part), and closes
    // the window on failure.
    bool open(const WindowOptions& options, std::string& why);
    bool make_renderer(std::string& why);
    void close();

    // Takes a new picture and shows it at once.
    void show(const Page& page, const Palette& palette);
    // Shows the last picture again, fitted to the window as it is now.
    void repaint();
    void toggle_full_screen();
    // Once the window manager has told the size of the window's frame, makes
    // the first window small enough for window and frame to fit the desktop.
    // A size asked for with --scale shrinks to fit too, and says so once.
    void fit_frame_once();

    SDL_Window* window() const { return window_; }
    bool owns(Uint32 window_id) const { return window_ && SDL_GetWindowID(window_) == window_id; }

private:
    // The texture scaled up by whole factors, made anew when the size changes.
    SDL_Texture* intermediate(Size size);
    // Says on stderr that --scale got `scale`, when that is smaller than
    // asked and than said before.
    void tell_scale(int scale);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* page_ = nullptr;
    SDL_Texture* scaled_ = nullptr;
    Size scaled_size_ = {0, 0};
    bool has_picture_ = false;
    SDL_Rect usable_ = {0, 0, 0, 0};
    bool frame_fitted_ = true;
    int scale_ = 0;       // as asked on the command line; 0 for the default
    int told_scale_ = 0;  // what stderr last said the scale is
};

}  // namespace nascora
