// SPDX-License-Identifier: MIT
// A file opened for reading by its UTF-8 name, as the operating system
// names files.
#pragma once

#include <string>

namespace nascora {

// A descriptor open for reading only, not inherited by programs started
// later; -1 with errno set when the file cannot be opened.
int open_read_only(const std::string& path);

}  // namespace nascora
