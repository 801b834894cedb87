// SPDX-License-Identifier: MIT
// The maker panel's caption, and a hook through which a test watches the wipe.
#pragma once

#include <functional>

namespace nascora {

// The maker panel's caption.
inline constexpr const char kMakerCaption[] = "Nascora team 2026";

// Called as pelmar starts, so that a test can see when the panel is drawn in
// the course of the wipe; empty in the program.
extern std::function<void()> pelmar_watch;

}  // namespace nascora
