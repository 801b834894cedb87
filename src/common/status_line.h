// SPDX-License-Identifier: MIT
// The status line every screen writes its prompt into.
#pragma once

namespace nascora {

// A red bar with a white frame across the bottom of the screen, the text
// centred in white.
void message(const char* msg);

}  // namespace nascora
