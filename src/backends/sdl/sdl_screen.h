// SPDX-License-Identifier: MIT
// The window and what it shows: the visible page at the monitor's 4:3
// shape, scaled "sharp bilinear" (each page pixel a solid block, only the
// seams between blocks blended), black borders around it; and, over the
// picture, a note of the window's own for a while.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/desktop/pictures/window_note.h"
#include "backends/desktop/window_geometry.h"
#include "backends/desktop/window_options.h"
#include "backends/sdl/painters/painter.h"
#include "backends/sdl/settings/sdl_window_place.h"
#include "backends/sdl/window/full_screen.h"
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
    // Takes note of the window's size and place as they are now, for the
    // settings written at exit.
    void keep_place() { place_.keep(window_); }
    // How the window stands now: its own size and place, and full screen.
    WindowPlace place_now() { return place_.now(window_); }
    // Once the window manager has told the size of the window's frame, makes
    // the first window small enough for window and frame to fit the desktop.
    // A size asked for with --scale shrinks to fit too, and says so once.
    void fit_frame_once();
    // In full screen, where no title bar shows, `text` over the picture
    // until SDL's ticks reach `until` (a repaint then takes it away).
    void note_in_full_screen(const std::string& text, uint64_t until);

    SDL_Window* window() const { return window_; }
    bool owns(Uint32 window_id) const { return window_ && SDL_GetWindowID(window_) == window_id; }

private:
    // Says on stderr that --scale got `scale`, when that is smaller than
    // asked and than said before.
    void tell_scale(int scale);
    const WindowNote& note_for(Rect area);

    SDL_Window* window_ = nullptr;
    bool gl_window_ = false;
    std::string no_gl_;  // why OpenGL does not paint, where it does not
    bool verbose_ = false;
    std::unique_ptr<Painter> painter_;
    FullScreen full_screen_;
    // The picture shown, and its pixels as the painter was given them.
    Page shown_{};
    Palette shown_palette_{};
    bool has_picture_ = false;
    std::vector<uint32_t> pixels_;
    SDL_Rect usable_ = {0, 0, 0, 0};
    bool frame_fitted_ = true;
    int scale_ = 0;       // as asked on the command line; 0 for the default
    int told_scale_ = 0;  // what stderr last said the scale is
    // The note, and its pixels for the area they were made for.
    std::string note_text_;
    uint64_t note_until_ = 0;  // SDL ticks
    WindowNote note_;
    Rect note_area_ = {0, 0, 0, 0};
    unsigned note_serial_ = 0;
    WindowPlaceKeeper place_;
};

}  // namespace nascora
