// SPDX-License-Identifier: MIT
#include "backends/desktop/settings/window_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "backends/desktop/endings/ending_signals.h"
#include "backends/png/whole_file.h"
#include "platform/quoted.h"

namespace nascora {

namespace {

constexpr const char* kFolder = "/nascora";
constexpr const char* kFile = "/nascora.conf";
constexpr const char* kFileName = "nascora.conf";
// How much of a damaged line a message shows.
constexpr size_t kLineShown = 40;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool read_number(std::string_view text, int least, int most, int& number) {
    const char* end = text.data() + text.size();
    auto [stop, fault] = std::from_chars(text.data(), end, number);
    return fault == std::errc() && stop == end && number >= least && number <= most;
}

bool is_absolute(const char* path) {
    return path && path[0] == '/';
}

bool is_folder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void cannot_save(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "nascora: cannot save the window's settings in %s: %s\n",
                 in_quotes(path).c_str(), why.c_str());
}

std::string shown_line(std::string_view line) {
    if (line.size() <= kLineShown) return in_quotes(line);
    return in_quotes(line.substr(0, kLineShown)) + "...";
}

}  // namespace

std::optional<WindowPlace> parse_window_settings(std::string_view text, std::string* why) {
    auto damaged = [why](const std::string& what) -> std::optional<WindowPlace> {
        if (why) *why = what;
        return std::nullopt;
    };
    if (text.size() >= kLargestSettingsFile) return damaged("64 KiB or more");
    if (text.find('\0') != std::string_view::npos) return damaged("a NUL byte");
    WindowPlace place;
    bool has_width = false, has_height = false, has_x = false, has_y = false;
    for (size_t line_number = 1; !text.empty(); ++line_number) {
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        if (raw.ends_with('\r')) raw.remove_suffix(1);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::string_view line = trimmed(raw);
        if (line.empty() || line.front() == '#') continue;
        std::string at = "line " + std::to_string(line_number) + ": ";
        size_t equals = line.find('=');
        if (equals == std::string_view::npos || trimmed(line.substr(0, equals)).empty())
            return damaged(at + shown_line(raw) + " is no key = value");
        std::string_view key = trimmed(line.substr(0, equals));
        std::string_view value = trimmed(line.substr(equals + 1));
        bool good = true;
        if (key == "width") {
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
    place.has_position = has_x;
    if (!has_x) place.x = place.y = 0;
    return place;
}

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
    bool fits = usable.w <= 0 || (remembered.width <= usable.w && remembered.height <= usable.h);
    WindowOpening opening{size};
    if (options.scale == 0 && remembered.width > 0 && fits)
        opening.size = {remembered.width, remembered.height};
    if (!remembered.has_position || !takes_places) return opening;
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
    if (!remembered.has_position || !takes_places || opening.placed || displays.empty()) return {};
    return "nascora: the window's remembered place " + std::to_string(remembered.x) + ", " +
           std::to_string(remembered.y) + " lies on no display; it opens in the middle";
}

SettingsPlace window_settings_place(const Environment& environment) {
    SettingsPlace place;
    std::string base;
    const char* home = environment("HOME");
    const char* state = environment("XDG_STATE_HOME");
    std::string config = config_folder(environment);
    if (!config.empty()) place.old_path = config + kFolder + kFile;
    if (is_absolute(state)) {
        base = state;
    } else if (is_absolute(home) && is_folder(home)) {
        base = std::string(home) + "/.local/state";
    } else if (is_absolute(home)) {
        // Nothing is made for a home that is not there.
        place.off = "nascora: the home folder " + in_quotes(home) +
                    " does not exist; the window's settings are neither read nor saved";
        place.old_path.clear();
        return place;
    } else {
        return place;
    }
    place.path = base + kFolder + kFile;
    if (place.old_path == place.path) place.old_path.clear();
    return place;
}

void WindowSettings::read_into(WindowOptions& options) {
    if (!place_.off.empty()) std::fprintf(stderr, "%s\n", place_.off.c_str());
    if (place_.path.empty()) return;
    move_from_old_place();
    auto ours = [](std::string_view name) { return name == kFileName; };
    remove_leftover_parts(folder_of(place_.path), ours);
    std::string replaced = file_to_replace();
    if (replaced != place_.path)
        remove_leftover_parts(folder_of(replaced), [&replaced](std::string_view name) {
            return name == name_of(replaced);
        });
    read_ = settings_text(place_.path);
    std::string why;
    std::optional<WindowPlace> place = parse_window_settings(read_, &why);
    if (!place) {
        std::fprintf(stderr,
                     "nascora: ignored the damaged settings file %s (%s); it is written anew\n",
                     in_quotes(place_.path).c_str(), why.c_str());
        return;
    }
    options.remembered = *place;
    // A size asked for is a window asked for.
    if (!options.full_screen && options.scale == 0) options.full_screen = place->full_screen;
}

void WindowSettings::move_from_old_place() {
    struct stat info;
    if (place_.old_path.empty() || lstat(place_.path.c_str(), &info) == 0 || errno != ENOENT ||
        lstat(place_.old_path.c_str(), &info) != 0)
        return;
    if (!make_folders()) return;
    // A link is not moved as it is: where it points may be relative to
    // the old folder. What it holds is written into the new place instead.
    if (!S_ISLNK(info.st_mode) && std::rename(place_.old_path.c_str(), place_.path.c_str()) == 0)
        return;
    std::string text = settings_text(place_.old_path);
    std::string why;
    WholeFileWrite whole;
    if (!write_whole_file(place_.path, std::vector<unsigned char>(text.begin(), text.end()),
                          &why)) {
        cannot_save(place_.path, why);
        return;
    }
    ::unlink(place_.old_path.c_str());
}

bool WindowSettings::make_folders() {
    // The folders as the XDG base directories ask: made for the user alone,
    // the state folder's parents too.
    std::string folder = folder_of(place_.path);
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string made = folder.substr(0, slash);
        if (!is_folder(made) && ::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            cannot_save(place_.path, std::strerror(errno));
            return false;
        }
        if (slash == std::string::npos) return true;
    }
}

std::string WindowSettings::file_to_replace() const {
    struct stat info;
    if (lstat(place_.path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return place_.path;
    // Kept only when it points at a plain file of the user's that reads as
    // these settings: anything else the link may name stays untouched.
    char* real = ::realpath(place_.path.c_str(), nullptr);
    std::string target = real ? real : "";
    std::free(real);
    if (target.empty() || stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != geteuid() || !parse_window_settings(settings_text(target), nullptr))
        return place_.path;
    return target;
}

void WindowSettings::write(const WindowPlace& left) {
    if (place_.path.empty()) return;
    std::string text = format_window_settings(left);
    if (text == read_) return;
    if (!make_folders()) return;
    std::string why;
    bool written;
    {
        WholeFileWrite whole;
        written = write_whole_file(file_to_replace(),
                                   std::vector<unsigned char>(text.begin(), text.end()), &why);
    }
    if (!written) {
        cannot_save(place_.path, why);
        return;
    }
    read_ = text;
}

}  // namespace nascora
