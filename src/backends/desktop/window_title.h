// SPDX-License-Identifier: MIT
// The window's title names the screen shown, so that a screen reader's
// window list and its "where am I" tell where the user is.
#pragma once

#include <string>

namespace nascora {

inline constexpr const char* kWindowName = "Nascora";

// "Nascora - Menu" for the screen "Menu"; "Nascora" alone between screens.
std::string window_title(const std::string& screen);

}  // namespace nascora
