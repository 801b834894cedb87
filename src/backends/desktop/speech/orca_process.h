// SPDX-License-Identifier: MIT
// Whether Orca runs for this user on this desktop, however it was started:
// Orca started by hand leaves the desktop's screen reader setting off. The
// rule Orca itself uses to find another Orca, a process of this user named
// "orca", on the same display: started with the same DISPLAY (or, without
// one, WAYLAND_DISPLAY).
#pragma once

#include <sys/types.h>

#include <string>

namespace nascora {

// `desktop` is the variable that names this program's display, as
// "DISPLAY=:0" ("" for any); `proc` the process file system's root.
bool orca_runs(uid_t user, const std::string& desktop, const std::string& proc = "/proc");
// This program's `desktop` for orca_runs.
std::string this_desktop();

}  // namespace nascora
