// SPDX-License-Identifier: MIT
// Birthdays and day positions as days of a year of 365 days.
#pragma once

#include <cstdint>

namespace nascora {

// Month lengths by 1-based month number; entry 0 is never read. February
// always has 28 days.
extern const int16_t day_tab[13];

// Day of the year, 1 to 365, of month index 0 to 11 and day index 0 to 30.
// A day beyond the month's end runs on into the following month.
int16_t day_of_year(int16_t month, int16_t day);

}  // namespace nascora
