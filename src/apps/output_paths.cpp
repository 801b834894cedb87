// SPDX-License-Identifier: MIT
#include "apps/output_paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/quoted.h"

namespace nascora {

// Builds and makes output paths joined with a slash, and words failures from error_code or errno.
std::string quoted_path(std::string_view path) {
    return in_quotes(path);
}

std::string path_in(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

std::string make_folders(const std::string& folder) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // A folder that already exists sets no error, so it counts as made.
    return made ? made.message() : std::string();
}

std::string why_not_opened() {
    // Call before anything else can change errno.
    return std::strerror(errno);
}

void print_error_line(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace nascora
