// SPDX-License-Identifier: MIT
// Whether the video driver SDL chose can show the program. Without a
// display SDL may fall back on a driver that draws into memory only; that
// is no window, unless the user asked for it by name.
#pragma once

#include <string>

namespace nascora {

// `driver` is SDL's current video driver, `requested` the value of
// SDL_VIDEODRIVER (a comma-separated list, any case) or null.
bool unwanted_stand_in_driver(const char* driver, const char* requested);

// Why no window opened, for the user: what is missing and what to do when
// neither DISPLAY nor WAYLAND_DISPLAY names a display (the values of both,
// null when unset), else the display tried, its name quoted, and `detail`,
// what SDL said.
std::string no_window_reason(const char* display, const char* wayland_display,
                             const std::string& detail);

// Why no window opened although a display is named, as the `detail` of
// no_window_reason: too few file descriptors left to reach the display
// with (`free_descriptors` of at most `limit` are free), else `otherwise`.
std::string unreached_display_detail(int free_descriptors, long limit,
                                     const std::string& otherwise);

// What SDL's stand-in driver means when a display is named.
constexpr const char* kDisplayNotReached =
    "that display cannot be reached; check that its server is running and that you may use it";

// How many more files this process could open, counted up to `enough`.
int free_descriptors(int enough);

// Fewer free descriptors than this, and reaching a display is likely to fail
// for the want of one (a display connection takes two or three).
constexpr int kDescriptorsToReachADisplay = 8;

}  // namespace nascora
