// SPDX-License-Identifier: MIT
#include "backends/sdl/pictures/sdl_print_screen.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <ctime>

#include "backends/desktop/pictures/pictures_folder.h"
#include "backends/desktop/pictures/screenshot.h"
#include "backends/desktop/window_geometry.h"
#include "backends/png/png.h"
#include "platform/quoted.h"

namespace nascora {

namespace {

// Saves the page as a PNG at the size the window shows it, then borrows the window's title to
// report success or failure. A timer on another thread pushes an event, and handing that event to
// handle() puts the stored title back. The time in title_until_ links the three: save() sets it,
// while handle() and set_title() leave the title alone until it has passed.
constexpr const char* kTitle = "Nascora";
constexpr Uint32 kSaidMs = 2000;

std::string current_folder() {
    char path[4096];
    return getcwd(path, sizeof path) ? std::string(path) : std::string();
}

}  // namespace

std::string PrintScreen::save(Uint32 window_id, const Page& page, const Palette& palette) {
    SDL_Window* window = SDL_GetWindowFromID(window_id);
    if (!window) return {};
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    Rect area = letterbox(w, h);
    // With no area to show there is nothing to save: the empty result comes back before any file
    // or title is touched.
    if (area.w <= 0) return {};

    std::string folder = pictures_folder(std::getenv);
    if (folder.empty()) folder = current_folder();
    std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    std::vector<uint32_t> picture = scaled_picture(page, palette, {area.w, area.h});
    SavedFile file = save_new_file(folder, when, encode_rgb_png(area.w, area.h, picture));

    // The folder's name is the user's: any bytes but '/' and NUL.
    std::string path = as_text(file.path);
    std::string said =
        file.saved ? "picture saved as " + path : "no picture saved: " + path + ": " + file.error;
    SDL_SetWindowTitle(window, (std::string(kTitle) + " - " + said).c_str());
    window_id_ = window_id;
    title_until_ = SDL_GetTicks64() + kSaidMs;
    if (event_type_ == static_cast<Uint32>(-1)) event_type_ = SDL_RegisterEvents(1);
    // The event type travels by value inside the pointer, so the timer's thread reads no member of
    // this object.
    if (event_type_ != static_cast<Uint32>(-1))
        SDL_AddTimer(kSaidMs, &PrintScreen::restore_title_later,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(event_type_)));
    // Capitalised only now, since in the title the words follow a dash; both forms begin with a
    // letter, so said[0] exists.
    said[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(said[0])));
    return said;
}

Uint32 PrintScreen::restore_title_later(Uint32, void* event_type) {
    // On SDL's timer thread: only an event to the thread that owns the
    // window.
    SDL_Event event{};
    event.type = static_cast<Uint32>(reinterpret_cast<uintptr_t>(event_type));
    SDL_PushEvent(&event);
    return 0;  // once
}

// Saves at 1000 and 2000 ms set the end to 3000, then 4000: the first timer's event finds 3000 <
// 4000 and changes nothing, the second restores.
bool PrintScreen::handle(const SDL_Event& event) {
    if (event.type != event_type_) return false;
    // A later PrtSc keeps its own title for its own two seconds.
    if (SDL_GetTicks64() >= title_until_)
        if (SDL_Window* window = SDL_GetWindowFromID(window_id_))
            SDL_SetWindowTitle(window, title_.c_str());
    return true;
}

void PrintScreen::set_title(SDL_Window* window, const std::string& title) {
    title_ = title;
    if (window && SDL_GetTicks64() >= title_until_) SDL_SetWindowTitle(window, title_.c_str());
}

}  // namespace nascora
