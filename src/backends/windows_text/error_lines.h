// SPDX-License-Identifier: MIT
// The programs' lines for the user on Windows: into the console in UTF-16
// when standard error is one (its code page may not be UTF-8), the UTF-8
// bytes into a file or pipe; or, for a window program started with neither,
// to whoever takes them instead (a message box).
#pragma once

#include <string>

namespace nascora {

// `line` (UTF-8, no line break) and a line break on standard error, or to
// the taker set below.
void tell_user(const std::string& line);

// From now on every line goes to `take` in place of standard error; null
// for standard error again.
void send_user_lines_to(void (*take)(const std::string& line));

}  // namespace nascora
