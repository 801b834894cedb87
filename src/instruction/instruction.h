// SPDX-License-Identifier: MIT
// The instruction window over the menu.
#pragma once

#include "common/shared.h"

namespace nascora {

// Shows the window, waits for any key, puts back what was under it and
// hands back to the menu's key loop.
Screen instruction();

}  // namespace nascora
