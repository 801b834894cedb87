// SPDX-License-Identifier: MIT
// GNOME's own screen-reader-enabled setting, read through the gsettings
// tool: nothing of GLib is loaded into the program for it.
#pragma once

#include <optional>

namespace nascora {

// Nothing when gsettings is missing, knows no such setting, or has not
// answered within `limit_ms` (it is then killed), and where HOME names no
// folder (gsettings would make one).
std::optional<bool> gnome_setting_says(int limit_ms);

}  // namespace nascora
