// SPDX-License-Identifier: MIT
// The settings file on Windows: Nascora\nascora.conf in the user's roaming
// application data (%APPDATA%), where Windows keeps a program's settings
// and carries them to the user's other machines.
#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <vector>

#include "backends/desktop/endings/ending_signals.h"
#include "backends/desktop/settings/window_settings.h"
#include "backends/png/whole_file.h"
#include "backends/windows_text/error_lines.h"
#include "backends/windows_text/wide_text.h"
#include "platform/quoted.h"

namespace nascora {

namespace {

constexpr const char* kFileName = "nascora.conf";

std::string folder_of(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

void cannot_save(const std::string& path, const std::string& why) {
    tell_user("nascora: cannot save the window's settings in " + in_windows_quotes(path) + ": " +
              why);
}

}  // namespace

SettingsPlace window_settings_place(const Environment&) {
    SettingsPlace place;
    PWSTR folder = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK)
        place.path = utf8_text(folder) + "\\Nascora\\" + kFileName;
    else
        place.off =
            "nascora: Windows names no application data folder; the window's settings "
            "are neither read nor saved";
    CoTaskMemFree(folder);
    return place;
}

void WindowSettings::read_into(WindowOptions& options) {
    if (!place_.off.empty()) tell_user(place_.off);
    if (place_.path.empty()) return;
    remove_leftover_parts(folder_of(place_.path),
                          [](std::string_view name) { return name == kFileName; });
    read_ = settings_text(place_.path);
    std::string why;
    std::optional<WindowPlace> place = parse_window_settings(read_, &why);
    if (!place) {
        tell_user("nascora: ignored the damaged settings file " + in_windows_quotes(place_.path) +
                  " (" + why + "); it is written anew");
        return;
    }
    options.remembered = *place;
    // A size asked for is a window asked for.
    if (!options.full_screen && options.scale == 0) options.full_screen = place->full_screen;
}

bool WindowSettings::make_folders() {
    // The application data folder is Windows' own; ours inside it is made.
    if (CreateDirectoryW(wide_text(folder_of(place_.path)).c_str(), nullptr) ||
        GetLastError() == ERROR_ALREADY_EXISTS)
        return true;
    cannot_save(place_.path, windows_error_text(GetLastError()));
    return false;
}

void WindowSettings::unsaved(const std::string& why) const {
    cannot_save(place_.path, why);
}

std::string WindowSettings::file_to_replace() const {
    return place_.path;
}

}  // namespace nascora
