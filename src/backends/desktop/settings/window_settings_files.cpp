// SPDX-License-Identifier: MIT
// The settings file on POSIX systems: in the XDG state folder, moved from
// the configuration folder of earlier versions, a dotfile manager's link
// kept.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "backends/desktop/endings/ending_signals.h"
#include "backends/desktop/settings/window_settings.h"
#include "backends/png/whole_file.h"
#include "platform/quoted.h"

namespace nascora {

namespace {

constexpr const char* kFolder = "/nascora";
constexpr const char* kFile = "/nascora.conf";
constexpr const char* kFileName = "nascora.conf";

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

}  // namespace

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

void WindowSettings::unsaved(const std::string& why) const {
    cannot_save(place_.path, why);
}

}  // namespace nascora
