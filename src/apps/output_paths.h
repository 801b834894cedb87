// SPDX-License-Identifier: MIT
// Paths in the headless program's messages and folders, as the system
// writes them: on Windows joined with a backslash, shown with backslashes
// as they are, and a failure said in Windows' own words.
#pragma once

#include <string>
#include <string_view>

namespace nascora {

// `path` between double quotes, escaped for a message.
std::string quoted_path(std::string_view path);

// The file `name` in `folder`.
std::string path_in(const std::string& folder, const std::string& name);

// Makes `folder` and the folders above it that are missing: empty when it
// is there, else why not.
std::string make_folders(const std::string& folder);

// Why the last open_read_only failed.
std::string why_not_opened();

// `line` and a line break on standard error, in letters the reader sees.
void print_error_line(const std::string& line);

}  // namespace nascora
