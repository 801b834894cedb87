// SPDX-License-Identifier: MIT
// The pictures the web app's manifest shows in the install dialog: the
// graph as the program draws it, played by the headless program at build
// time and scaled by the window's sharp rule.
#pragma once

#include <string>

namespace nascora::icon {

// Writes DIR/screenshot-wide.png (1280 x 960, the picture as a landscape
// screen shows it) and DIR/screenshot-narrow.png (720 x 1280, the picture
// across the top of a portrait screen). False when a file cannot be
// written.
bool write_app_screenshots(const std::string& dir);

}  // namespace nascora::icon
