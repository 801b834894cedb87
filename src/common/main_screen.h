// SPDX-License-Identifier: MIT
// The main screen frame on page 1: top bar, working area, bottom panel with
// the banner.
#pragma once

#include "common/shared.h"

namespace nascora {

// Draws the frame on page 1 while page 0 stays in view; the menu drawing
// follows.
Screen main_screen();

}  // namespace nascora
