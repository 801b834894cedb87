// SPDX-License-Identifier: MIT
// The window's settings file, nascora/nascora.conf in the user's
// configuration folder: how the window was left (size, place, full screen)
// as a few `key = value` lines, read at start and written at exit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/desktop/pictures/pictures_folder.h"
#include "backends/desktop/settings/window_place.h"
#include "backends/desktop/window_geometry.h"
#include "backends/desktop/window_options.h"

namespace nascora {

// The largest window side and the farthest place a file may give: X's
// coordinates are 16-bit.
inline constexpr int kLargestWindowSide = 32767;
inline constexpr int kFarthestPlace = 32767;

// The window in the text of a settings file. Blank lines and lines from a
// '#' are skipped, keys it does not know (a later version's) ignored.
// Nothing, with what is wrong in `why`, for a damaged file: a line that is
// no `key = value`, a value out of range, width without height or x
// without y, a NUL byte, or a file too large to be one.
std::optional<WindowPlace> parse_window_settings(std::string_view text, std::string* why);

// The text of the file for `place`; parse_window_settings reads it back.
std::string format_window_settings(const WindowPlace& place);

// Where a window opens, from what the settings remember.
struct WindowOpening {
    Size size;
    bool placed = false;  // at x, y; else centred
    int x = 0;
    int y = 0;
    bool operator==(const WindowOpening&) const = default;
};

// The window that opens with `options` on a desktop whose usable area is
// `usable` (0 x 0 unknown) and whose displays' usable areas are `displays`:
// `size` is what it gets without settings. The remembered size instead,
// unless --scale asks for one or it does not fit the usable area; the
// remembered place where the desktop takes places (`takes_places`) and the
// window there lies on one display.
WindowOpening window_opening(const WindowOptions& options, Size usable, Size size,
                             const std::vector<Rect>& displays, bool takes_places);

// nascora/nascora.conf in the configuration folder; empty without one.
std::string window_settings_path(const Environment& environment);

class WindowSettings {
public:
    // The file at `path`; an empty path reads and writes nothing.
    explicit WindowSettings(std::string path) : path_(std::move(path)) {}

    // What the file remembers, as `options.remembered` (which
    // window_opening reads), and full screen unless --fullscreen asked for
    // it already. A damaged file is ignored, with one line on standard
    // error.
    void read_into(WindowOptions& options);

    // Writes how the window was left, when that is not what the file holds
    // (a damaged file is written anew). A failure is one line on standard
    // error.
    void write(const WindowPlace& left);

private:
    std::string path_;
    std::string read_;  // the file's text as read
};

}  // namespace nascora
