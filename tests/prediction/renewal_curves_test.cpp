// SPDX-License-Identifier: MIT
// The renewal curves: step values from single-precision slopes, three
// cycles of 122 steps for the husband and four of 92 for the wife, written
// backwards round the ring of 366 positions from the birthday.
#include "prediction/renewal_curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "common/shared.h"

namespace nascora {
namespace {

// Position b - j on the ring of 366.
int back(int b, int j) {
    return ((b - j) % kDayPositions + kDayPositions) % kDayPositions;
}

void spoil_curves() {
    std::fill(std::begin(year_h), std::end(year_h), int16_t{-7});
    std::fill(std::begin(year_w), std::end(year_w), int16_t{-7});
}

// The slopes are the single-precision numbers nearest their eight-digit
// values: a slope one unit in the last place off gives the same husband's
// steps, and only this shows it.
TEST(StepValues, SlopesAreTheFloatsOfTheirEightDigitValues) {
    EXPECT_EQ(tg_h, 0.82191557f);
    EXPECT_EQ(tg_w, 1.0958904f);
}

TEST(StepValues, WorkedSteps) {
    struct Case {
        int16_t i, vh, vw;
    };
    const Case cases[] = {{0, 0, 0},    {1, 1, 2},    {2, 2, 3},    {5, 5, 6},
                          {6, 5, 7},    {11, 10, 13}, {12, 10, 14}, {30, 25, 33},
                          {60, 50, 66}, {73, 60, 80}, {90, 74, 99}, {91, 75, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(step_value(c.i, tg_h), c.vh) << "husband, step " << c.i;
        EXPECT_EQ(step_value(c.i, tg_w), c.vw) << "wife, step " << c.i;
    }
    EXPECT_EQ(step_value(120, tg_h), 99);
    EXPECT_EQ(step_value(121, tg_h), 100);
}

// Step 73 is where the products come closest to a whole number from below.
TEST(StepValues, WholeTablesMatchTheIntegerFormulas) {
    for (int16_t i = 0; i < 122; ++i) EXPECT_EQ(step_value(i, tg_h), (60 * i + 72) / 73) << i;
    for (int16_t i = 0; i < 92; ++i) EXPECT_EQ(step_value(i, tg_w), (80 * i + 72) / 73) << i;
}

TEST(RenewalCurves, BirthdayOnDayOneAndDay365) {
    struct Case {
        int16_t birthday;
        int position;
        int16_t h, w;
    };
    const Case cases[] = {
        {1, 1, 0, 99},    {1, 0, 1, 100},    {1, 365, 2, 3},     {1, 2, 100, 98},
        {1, 3, 99, 97},   {1, 122, 1, 67},   {1, 123, 0, 66},    {1, 124, 100, 65},
        {1, 245, 0, 33},  {1, 246, 100, 32}, {1, 275, 76, 0},    {1, 276, 75, 100},
        {1, 364, 3, 4},   {365, 365, 0, 99}, {365, 364, 1, 100}, {365, 0, 100, 98},
        {365, 363, 2, 3},
    };
    for (const Case& c : cases) {
        spoil_curves();
        fill_curves(c.birthday, c.birthday);
        EXPECT_EQ(year_h[c.position], c.h)
            << "birthday " << c.birthday << ", position " << c.position;
        EXPECT_EQ(year_w[c.position], c.w)
            << "birthday " << c.birthday << ", position " << c.position;
    }
}

// Every position of both curves, for every pair of equal or unequal
// birthdays: j positions back from the birthday hold step j mod the cycle,
// except the wife's birthday and the day before, which the last two steps
// of her fourth cycle overwrite with 99 and 100.
TEST(RenewalCurves, EveryPositionForEveryBirthday) {
    for (int b = 1; b <= 365; ++b) {
        int other = 366 - b;
        spoil_curves();
        fill_curves(b, other);
        for (int j = 0; j < kDayPositions; ++j) {
            ASSERT_EQ(year_h[back(b, j)], (60 * (j % 122) + 72) / 73) << b << " " << j;
            int expected_w = j == 0 ? 99 : j == 1 ? 100 : (80 * (j % 92) + 72) / 73;
            ASSERT_EQ(year_w[back(other, j)], expected_w) << other << " " << j;
        }
        EXPECT_EQ(year_w[back(other, 2)], 3);
        EXPECT_EQ(year_w[back(other, -1)], 98);
        EXPECT_EQ(year_h[back(b, -1)], 100);
    }
}

TEST(RenewalCurves, ASecondFillLeavesNoTraceOfTheFirst) {
    spoil_curves();
    fill_curves(200, 17);
    int16_t h[kDayPositions], w[kDayPositions];
    std::copy(std::begin(year_h), std::end(year_h), h);
    std::copy(std::begin(year_w), std::end(year_w), w);
    spoil_curves();
    fill_curves(33, 310);
    fill_curves(200, 17);
    EXPECT_TRUE(std::equal(std::begin(h), std::end(h), std::begin(year_h)));
    EXPECT_TRUE(std::equal(std::begin(w), std::end(w), std::begin(year_w)));
}

}  // namespace
}  // namespace nascora
