// SPDX-License-Identifier: MIT
#include "backends/headless/wait_name.h"

#include <cinttypes>
#include <cstdio>

namespace nascora {

// Names a wait by its zero-padded number, with the z's counted from the length snprintf returns:
// 12345 gives zz12345.
std::string wait_name(int64_t wait) {
    char digits[24];
    int length = std::snprintf(digits, sizeof digits, "%03" PRId64, wait);
    return std::string(length > 3 ? length - 3 : 0, 'z') + digits;
}

}  // namespace nascora
