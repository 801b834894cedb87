// SPDX-License-Identifier: MIT
// The programs' lines for the user on Windows: into the console in UTF-16
// when standard error is one (its code page may not be UTF-8), the UTF-8
// bytes into a file or pipe.
#pragma once

#include <string>

namespace nascora {

// `line` (UTF-8, no line break) and a line break on standard error.
void tell_user(const std::string& line);

}  // namespace nascora
