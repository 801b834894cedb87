// SPDX-License-Identifier: MIT
// Start-up, the screen loop and the end screen.
#pragma once

#include "common/shared.h"

namespace nascora {

// The program: opens graphics and runs the screens until one of the two
// exits ends it.
[[noreturn]] void main();
// Opens graphics with automatic detection.
void mode();
// Runs one screen and returns its successor.
Screen run_screen(Screen screen);
// The end screen: says goodbye, waits for a key and ends with exit code 1.
[[noreturn]] void end();

}  // namespace nascora
