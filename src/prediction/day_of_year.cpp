// SPDX-License-Identifier: MIT
#include "prediction/day_of_year.h"

#include "prediction/prediction.h"

namespace nascora {

// Turns month and day indices into a day of the year by adding up month lengths, so 1 March (month
// 2, day 0) gives 1 + 31 + 28 = 60.
const int16_t day_tab[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int16_t day_of_year(int16_t month, int16_t day) {
    int16_t result = static_cast<int16_t>(day + 1);
    // Entries 1 to month are the months already past; January adds none.
    for (int16_t k = 1; k <= month; ++k) result = static_cast<int16_t>(result + day_tab[k]);
    return result;
}

Screen calc_days(int16_t month_h, int16_t month_w, int16_t day_h, int16_t day_w) {
    int16_t h_bir = day_of_year(month_h, day_h);
    int16_t w_bir = day_of_year(month_w, day_w);
    return calc_y(h_bir, w_bir);
}

}  // namespace nascora
