// SPDX-License-Identifier: MIT
// What the readout shows for a day position: its calendar date and the
// prediction from the two curves.
#pragma once

#include <cstdint>

namespace nascora {

struct CalendarDate {
    int16_t i;        // month number, 1 to 12
    int16_t yearday;  // day of that month, 1 to its length
};

// The date of day position 1 to 365 in a year without 29 February.
CalendarDate date_of(int16_t x_days);

struct Prediction {
    const char* sex;  // "BOY" or "GIRL"
    int16_t percent;  // 50 to 100
};

// The husband's curve higher gives "BOY", otherwise "GIRL" (a tie too), at
// 50 plus half the difference of the curves, truncated.
Prediction predict(int16_t h, int16_t w);

}  // namespace nascora
