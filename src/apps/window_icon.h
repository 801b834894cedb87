// SPDX-License-Identifier: MIT
// The pixels the window sets as its icon: the program's icon, drawn at
// build time by tools/icon.
#pragma once

#include <cstdint>

namespace nascora {

inline constexpr int kWindowIconSize = 64;
// kWindowIconSize x kWindowIconSize pixels, 0xAARRGGBB, row by row.
extern const uint32_t kWindowIcon[kWindowIconSize * kWindowIconSize];

}  // namespace nascora
