// SPDX-License-Identifier: MIT
#include "backends/headless/wait_name.h"

#include <cinttypes>
#include <cstdio>

namespace nascora {

// Builds a wait's name from its zero-padded number, and tells whether a file name has that shape
// or is the final one.
std::string wait_name(int64_t wait) {
    char digits[24];
    int length = std::snprintf(digits, sizeof digits, "%03" PRId64, wait);
    return std::string(length > 3 ? length - 3 : 0, 'z') + digits;
}

bool session_file_name(std::string_view file) {
    if (!file.ends_with(".png") && !file.ends_with(".txt")) return false;
    std::string_view stem = file.substr(0, file.size() - 4);
    if (stem == "final") return true;
    size_t zs = stem.find_first_not_of('z');
    // With z leading z's there must be z + 3 characters after them: z1000 passes, z123 and 1000
    // fail.
    if (zs == std::string_view::npos || stem.size() - zs != zs + 3) return false;
    return stem.find_first_not_of("0123456789", zs) == std::string_view::npos;
}

}  // namespace nascora
