// SPDX-License-Identifier: MIT
// The window's settings file, nascora/nascora.conf in the user's state
// folder: how the window was left (size, place, full screen) as a few
// `key = value` lines, read at start and written whenever they settle.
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
// Lines may end in CRLF. Nothing, with what is wrong in `why`, for a
// damaged file: a line that is no `key = value`, a value out of range (a
// size below kSmallestWindow too), width without height or x without y, a
// NUL byte, or a file too large to be one.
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

// The line for standard error when `opening` left out a remembered place
// that lies on none of the known `displays`; empty otherwise.
std::string refused_place(const WindowOptions& options, const WindowOpening& opening,
                          const std::vector<Rect>& displays, bool takes_places);

// Where the settings live: how a window was left is state, not
// configuration, so nascora/nascora.conf in $XDG_STATE_HOME
// (~/.local/state); earlier versions kept it in the configuration folder,
// from which it is moved once.
struct SettingsPlace {
    std::string path;      // empty: no settings
    std::string old_path;  // where an earlier version kept them
    // Why there are none, as one line: a home folder that does not exist,
    // which is never made. Empty when there are.
    std::string off;
};
SettingsPlace window_settings_place(const Environment& environment);

class WindowSettings {
public:
    // The file at `place.path`; an empty path reads and writes nothing.
    explicit WindowSettings(SettingsPlace place) : place_(std::move(place)) {}
    explicit WindowSettings(std::string path) { place_.path = std::move(path); }

    // What the file remembers, as `options.remembered` (which
    // window_opening reads), and full screen unless --fullscreen asked for
    // it already or --scale asks for a window. A damaged file, or a size in
    // it below the smallest window, is ignored, with one line on standard
    // error. Settings in the old place are moved to the new one first, and
    // parts of the file a killed run left are removed.
    void read_into(WindowOptions& options);

    // Writes how the window was left, when that is not what the file holds
    // (a damaged file is written anew): a new file renamed over the old.
    // Where the file is a symbolic link to a settings file of the user's
    // (a dotfile manager's), the link stays and its target is replaced so;
    // a link to anything else is replaced, its target untouched. A failure
    // is one line on standard error.
    void write(const WindowPlace& left);

private:
    void move_from_old_place();
    bool make_folders();
    std::string file_to_replace() const;
    // One line on standard error: the settings could not be saved.
    void unsaved(const std::string& why) const;

    SettingsPlace place_;
    std::string read_;  // the file's text as read, or as last written
};

}  // namespace nascora
