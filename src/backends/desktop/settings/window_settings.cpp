// SPDX-License-Identifier: MIT
// The settings file's rules, the same on every system: its text, and where
// the window opens from what it remembers. Where the file lies and how it
// is read and written are the system's (window_settings_files*.cpp).
#include "backends/desktop/settings/window_settings.h"

#include <charconv>
#include <vector>

#include "backends/desktop/endings/ending_signals.h"
#include "backends/png/whole_file.h"
#include "platform/quoted.h"

namespace nascora {

namespace {

// How much of a damaged line a message shows.
constexpr size_t kLineShown = 40;

// Returns a view into the same text, so the caller's text must outlive it. A '\r' is not trimmed
// here; the parser takes it off the line's end.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The whole text must be the number: "12px" stops early, and "+5", an empty value or one too large
// for int fails in from_chars. A number out of range may already be stored in `number` when this
// returns false, so callers must drop it then.
bool read_number(std::string_view text, int least, int most, int& number) {
    const char* end = text.data() + text.size();
    auto [stop, fault] = std::from_chars(text.data(), end, number);
    return fault == std::errc() && stop == end && number >= least && number <= most;
}

std::string shown_line(std::string_view line) {
    if (line.size() <= kLineShown) return in_quotes(line);
    return in_quotes(line.substr(0, kLineShown)) + "...";
}

}  // namespace

// An empty text is not damaged: it gives a default WindowPlace, which is how a missing file reads
// as nothing remembered. `why` may be null when only the verdict matters, as in file_to_replace.
std::optional<WindowPlace> parse_window_settings(std::string_view text, std::string* why) {
    auto damaged = [why](const std::string& what) -> std::optional<WindowPlace> {
        if (why) *why = what;
        return std::nullopt;
    };
    // settings_text stops at this size, so a text that reaches it may have been cut short; hence
    // >= and not >.
    if (text.size() >= kLargestSettingsFile) return damaged("64 KiB or more");
    if (text.find('\0') != std::string_view::npos) return damaged("a NUL byte");
    WindowPlace place;
    bool has_width = false, has_height = false, has_x = false, has_y = false;
    for (size_t line_number = 1; !text.empty(); ++line_number) {
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        if (raw.ends_with('\r')) raw.remove_suffix(1);
        // Without a last newline `end` is npos, and npos + 1 would wrap to 0: nothing would be
        // removed and the loop would not end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::string_view line = trimmed(raw);
        if (line.empty() || line.front() == '#') continue;
        std::string at = "line " + std::to_string(line_number) + ": ";
        // The line splits at its first '=', so a further one belongs to the value.
        size_t equals = line.find('=');
        if (equals == std::string_view::npos || trimmed(line.substr(0, equals)).empty())
            return damaged(at + shown_line(raw) + " is no key = value");
        std::string_view key = trimmed(line.substr(0, equals));
        std::string_view value = trimmed(line.substr(equals + 1));
        // Stays true for a key that matches none below.
        bool good = true;
        if (key == "width") {
            // A repeated key overwrites the earlier value, but each one must be good by itself, as
            // the first bad line ends the parse.
            good = has_width = read_number(value, 1, kLargestWindowSide, place.width);
        } else if (key == "height") {
            good = has_height = read_number(value, 1, kLargestWindowSide, place.height);
        } else if (key == "x") {
            good = has_x = read_number(value, -kFarthestPlace, kFarthestPlace, place.x);
        } else if (key == "y") {
            good = has_y = read_number(value, -kFarthestPlace, kFarthestPlace, place.y);
        } else if (key == "fullscreen") {
            good = value == "true" || value == "false";
            place.full_screen = value == "true";
        }
        if (!good) return damaged(at + shown_line(raw) + " has a bad value");
        // Tested after `good`, so that zero and negative sizes are told as bad values and only
        // readable ones as too small.
        bool too_small = (key == "width" && place.width < kSmallestWindow.w) ||
                         (key == "height" && place.height < kSmallestWindow.h);
        if (too_small)
            return damaged(at + shown_line(raw) + " is below the smallest window, " +
                           std::to_string(kSmallestWindow.w) + " x " +
                           std::to_string(kSmallestWindow.h));
    }
    if (has_width != has_height) return damaged("width and height do not come together");
    if (has_x != has_y) return damaged("x and y do not come together");
    if (!has_width) place.width = place.height = 0;
    // A flag of its own is needed because 0, 0 is a real place on the desktop.
    place.has_position = has_x;
    if (!has_x) place.x = place.y = 0;
    return place;
}

// What is not known is left out, not written as 0: the parser refuses a width of 0, and the file
// would then count as damaged.
std::string format_window_settings(const WindowPlace& place) {
    std::string text = "# The nascora window as it was left; written when it settles.\n";
    if (place.width > 0 && place.height > 0)
        text += "width = " + std::to_string(place.width) +
                "\nheight = " + std::to_string(place.height) + "\n";
    if (place.has_position)
        text += "x = " + std::to_string(place.x) + "\ny = " + std::to_string(place.y) + "\n";
    text += std::string("fullscreen = ") + (place.full_screen ? "true" : "false") + "\n";
    return text;
}

WindowOpening window_opening(const WindowOptions& options, Size usable, Size size,
                             const std::vector<Rect>& displays, bool takes_places) {
    const WindowPlace& remembered = options.remembered;
    // An unknown usable area counts as fitting. Otherwise both sides must fit, or the whole
    // remembered size is dropped.
    bool fits = usable.w <= 0 || (remembered.width <= usable.w && remembered.height <= usable.h);
    WindowOpening opening{size};
    if (options.scale == 0 && remembered.width > 0 && fits)
        opening.size = {remembered.width, remembered.height};
    if (!remembered.has_position || !takes_places) return opening;
    // Uses the size chosen above, which may not be the remembered one. On a display 1920 wide at
    // 0, a window 800 wide fits at x = 1100 but not at 1200, where it would reach 2000. One that
    // spans two displays lies on neither and is not placed.
    for (const Rect& display : displays) {
        if (remembered.x >= display.x && remembered.y >= display.y &&
            remembered.x + opening.size.w <= display.x + display.w &&
            remembered.y + opening.size.h <= display.y + display.h) {
            opening.placed = true;
            opening.x = remembered.x;
            opening.y = remembered.y;
            break;
        }
    }
    return opening;
}

std::string refused_place(const WindowOptions& options, const WindowOpening& opening,
                          const std::vector<Rect>& displays, bool takes_places) {
    const WindowPlace& remembered = options.remembered;
    // `opening` must come from window_opening with the same arguments. Without known displays
    // nothing can be said about the place, so no line is given.
    if (!remembered.has_position || !takes_places || opening.placed || displays.empty()) return {};
    return "nascora: the window's remembered place " + std::to_string(remembered.x) + ", " +
           std::to_string(remembered.y) + " lies on no display; it opens in the middle";
}

void WindowSettings::write(const WindowPlace& left) {
    if (place_.path.empty()) return;
    std::string text = format_window_settings(left);
    // Compares the text, not the values: a file edited by hand is rewritten even when it gives the
    // same window.
    if (text == read_) return;
    if (!make_folders()) return;
    std::string why;
    bool written;
    {
        // The block ends `whole` right after the write, before a failure is reported.
        WholeFileWrite whole;
        written = write_whole_file(file_to_replace(),
                                   std::vector<unsigned char>(text.begin(), text.end()), &why);
    }
    if (!written) {
        unsaved(why);
        return;
    }
    // Set only after a successful write, so that a failed one is tried again at the next call,
    // even with the window unchanged.
    read_ = text;
}

}  // namespace nascora
