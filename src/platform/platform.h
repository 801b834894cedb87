// SPDX-License-Identifier: MIT
// The host's side of the platform: runs the program on a backend and lets
// tests and tools look inside. The program itself only sees graphics.h.
#pragma once

#include <functional>

#include "platform/backend.h"
#include "platform/framebuffer.h"
#include "platform/heap.h"
#include "platform/keyboard.h"

namespace nascora {

// Thrown by exit() to unwind to run_program with the program's exit code.
struct ProgramExit {
    int code;
};

// The text a graphics call writes when graphics are not installed.
inline constexpr const char* kNotInitializedMessage =
    "BGI Error: Graphics not initialized (use 'initgraph')";

// Runs `entry` on the backend with a fresh platform (nothing installed,
// empty ring, no heap blocks) and returns its exit code: the code given to
// exit(), or 0 when `entry` returns. Afterwards the backend is closed and
// every heap block still alive is released.
int run_program(Backend& backend, const std::function<void()>& entry);

// The platform of the program running now (or that ran last).
Framebuffer& framebuffer();
KeyRing& key_ring();
Heap& heap();
bool graphics_installed();
// The scan code getch still holds after returning the 0 of an extended key,
// or -1.
int pending_scan_code();

}  // namespace nascora
