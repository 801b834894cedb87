// SPDX-License-Identifier: MIT
// Birthdays as days of the year: no leap years, and a day beyond the end of
// its month runs on into the next.
#include "prediction/day_of_year.h"

#include <gtest/gtest.h>

#include "common/shared.h"
#include "prediction/prediction.h"
#include "support/program_run.h"

namespace nascora {
namespace {

TEST(DayOfYear, WorkedDates) {
    struct Case {
        int16_t month, day, expected;
    };
    const Case cases[] = {
        {0, 0, 1},
        {0, 30, 31},
        {1, 0, 32},
        {1, 27, 59},
        {1, 28, 60},
        {1, 29, 61},
        {1, 30, 62},
        {2, 0, 60},
        {3, 30, 121},
        {4, 0, 121},
        {10, 30, 335},
        {11, 0, 335},
        {11, 30, 365},
        {6, 0, 182},
        {5, 29, 181},
        // The first of each month of a year of 365 days, from the calendar.
        {2, 0, 60},
        {3, 0, 91},
        {4, 0, 121},
        {5, 0, 152},
        {6, 0, 182},
        {7, 0, 213},
        {8, 0, 244},
        {9, 0, 274},
        {10, 0, 305},
        {11, 0, 335},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(day_of_year(c.month, c.day), c.expected) << c.month << "/" << c.day;
    }
}

TEST(DayOfYear, EverySelectionLiesWithinTheYear) {
    for (int16_t month = 0; month < 12; ++month) {
        for (int16_t day = 0; day < 31; ++day) {
            int16_t result = day_of_year(month, day);
            EXPECT_GE(result, 1);
            EXPECT_LE(result, 365);
        }
    }
}

// The curves show where each birthday landed: the husband's is 0 on his
// birthday, the wife's 99 on hers and 100 the day before.
TEST(DayOfYear, CalcDaysTakesMonthMonthDayDay) {
    testing::run_with("", [] {
        std::fill(std::begin(year_h), std::end(year_h), int16_t{-1});
        std::fill(std::begin(year_w), std::end(year_w), int16_t{-1});
        // Husband 31 February (day 62), wife 1 January (day 1).
        EXPECT_EQ(calc_days(1, 0, 30, 0), Screen::cursor);
        EXPECT_EQ(year_h[62], 0);
        EXPECT_EQ(year_h[61], 1);
        EXPECT_EQ(year_w[1], 99);
        EXPECT_EQ(year_w[0], 100);
    });
}

}  // namespace
}  // namespace nascora
