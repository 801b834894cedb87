// Whether the video driver SDL chose can show the program. Without a
// display SDL may fall back on a driver that draws into memory only; that
// is no window, unless the user asked for it by name.
#pragma once

namespace nascora {

// `driver` is SDL's current video driver, `requested` the value of
// SDL_VIDEODRIVER (a comma-separated list, any case) or null.
bool unwanted_stand_in_driver(const char* driver, const char* requested);

}  // namespace nascora
