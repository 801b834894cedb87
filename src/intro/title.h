// SPDX-License-Identifier: MIT
// The pieces of the title animation.
#pragma once

#include <cstdint>

namespace nascora {

// The title as the animation writes it.
inline constexpr const char kTitle[] = "Nascora ?";

// One cycle of the title: a pass of five growing draws centred on MaxX / 2,
// then a second pass two pixels to the right and slightly higher. The
// running colour value is carried in and handed on to the next cycle.
void title_cycle(int16_t& MaxColors);

}  // namespace nascora
