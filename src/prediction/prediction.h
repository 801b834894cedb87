// SPDX-License-Identifier: MIT
// The prediction: day of year, renewal curves, the graph screen, the cursor
// and its readout.
#pragma once

#include <cstdint>

#include "common/shared.h"

namespace nascora {

// Turns the birthday selection into two days of the year and goes on with
// calc_y; the arguments come as month, month, day, day.
Screen calc_days(int16_t month_h, int16_t month_w, int16_t day_h, int16_t day_w);
// Fills both renewal curves and draws the graph screen.
Screen calc_y(int16_t h_bir, int16_t w_bir);
// The conception-date cursor; ESC leaves for the main screen.
Screen move_cursor();
// The readout of the two lower side boxes for day position x_days, 1 to 365:
// the date, and "BOY" or "GIRL" with the percentage.
void date_day(int16_t x_days);

}  // namespace nascora
