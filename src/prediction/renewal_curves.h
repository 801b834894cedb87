// SPDX-License-Identifier: MIT
// The two renewal curves: saw-teeth over the ring of day positions, anchored
// at the parents' birthdays.
#pragma once

#include <cstdint>

namespace nascora {

// The rise per step, single precision: 100 over 121.667 steps for the
// husband, 100 over 91.25 steps for the wife. (__builtin_bit_cast, as
// the web build's standard library has no std::bit_cast.)
inline constexpr float tg_h = __builtin_bit_cast(float, 0x3F52690Fu);
inline constexpr float tg_w = __builtin_bit_cast(float, 0x3F8C4623u);

// The smallest integer not below i * tg, the product formed in double.
int16_t step_value(int16_t i, float tg);

// Writes every position of year_h (3 cycles of 122 steps back from h_bir)
// and then of year_w (4 cycles of 92 steps back from w_bir; the last two
// steps come round again to the birthday and the position before it).
void fill_curves(int16_t h_bir, int16_t w_bir);

}  // namespace nascora
