// SPDX-License-Identifier: MIT
#include "backends/desktop/window_title.h"

namespace nascora {

// Puts the program's name first, so an empty screen leaves no dangling separator.
std::string window_title(const std::string& screen) {
    if (screen.empty()) return kWindowName;
    return std::string(kWindowName) + " - " + screen;
}

}  // namespace nascora
