// SPDX-License-Identifier: MIT
// The folder the user keeps pictures in, found as `xdg-user-dir PICTURES`
// finds it: XDG_PICTURES_DIR in user-dirs.dirs of the user's configuration
// folder, else the variable of that name in the environment, else $HOME.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nascora {

// The value of XDG_<name>_DIR in the text of a user-dirs.dirs file, as a
// path: "$HOME/..." with `home` put in, or an absolute path; nothing when
// the file does not set it, or sets it in any other form. The last setting
// counts, as when a shell reads the file.
std::optional<std::string> user_dirs_entry(std::string_view text, std::string_view name,
                                           const std::string& home);

// The most of a settings file that is read; user-dirs.dirs holds a few
// hundred bytes.
constexpr size_t kLargestSettingsFile = 64 * 1024;

// The text of the settings file at `path`, up to kLargestSettingsFile bytes;
// empty when it is missing or is no plain file (a FIFO, a device, a
// folder), without waiting on it.
std::string settings_text(const std::string& path);

// Looks up an environment variable; null when it is not set.
using Environment = std::function<const char*(const char*)>;

// The user's configuration folder: XDG_CONFIG_HOME when it is an absolute
// path, else $HOME/.config; empty without either.
std::string config_folder(const Environment& environment);

// The pictures folder: the one set, made if missing; else, when none is set
// or it is no folder, the home folder, as xdg-user-dir answers; empty when
// there is no home folder either.
std::string pictures_folder(const Environment& environment);

}  // namespace nascora
