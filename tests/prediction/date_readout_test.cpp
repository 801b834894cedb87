// SPDX-License-Identifier: MIT
// The readout: the date of a day position, and "BOY" or "GIRL" with 50 plus
// half the difference of the curves, in the two lower side boxes.
#include "prediction/date_readout.h"

#include <gtest/gtest.h>

#include <string>

#include "common/shared.h"
#include "graph_picture.h"
#include "platform/platform.h"
#include "prediction/prediction.h"
#include "prediction/renewal_curves.h"
#include "support/program_run.h"

namespace nascora {
namespace {

using testing::expected_readout;
using testing::readout_shows;

std::string month_of(int16_t x_days) {
    return month_str[date_of(x_days).i - 1];
}
std::string day_of(int16_t x_days) {
    return day_str[date_of(x_days).yearday - 1];
}

TEST(ReadoutDate, WorkedDates) {
    struct Case {
        int16_t x_days;
        const char* month;
        const char* day;
    };
    const Case cases[] = {
        {1, "January", "1"},     {31, "January", "31"},   {32, "February", "1"},
        {59, "February", "28"},  {60, "March", "1"},      {181, "June", "30"},
        {182, "July", "1"},      {334, "November", "30"}, {335, "December", "1"},
        {365, "December", "31"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(month_of(c.x_days), c.month) << c.x_days;
        EXPECT_EQ(day_of(c.x_days), c.day) << c.x_days;
    }
}

// Each position is the day after the one before: month ends are kept, and
// 28 February is followed by 1 March.
TEST(ReadoutDate, PositionsWalkTheCalendarDayByDay) {
    CalendarDate previous = date_of(1);
    for (int16_t d = 2; d <= 365; ++d) {
        CalendarDate date = date_of(d);
        bool next_day = date.i == previous.i && date.yearday == previous.yearday + 1;
        bool next_month = date.i == previous.i + 1 && date.yearday == 1;
        ASSERT_TRUE(next_day || next_month) << d;
        ASSERT_FALSE(date.i == 2 && date.yearday == 29);
        previous = date;
    }
    EXPECT_EQ(previous.i, 12);
    EXPECT_EQ(previous.yearday, 31);
}

// The percentage truncates half the difference toward zero, and a tie is a
// girl.
TEST(ReadoutPrediction, WordAndPercentage) {
    struct Case {
        int16_t h, w;
        std::string sex;
        int16_t percent;
    };
    const Case cases[] = {
        {100, 0, "BOY", 100}, {37, 12, "BOY", 62},  {3, 0, "BOY", 51},     {2, 0, "BOY", 51},
        {1, 0, "BOY", 50},    {0, 0, "GIRL", 50},   {50, 50, "GIRL", 50},  {0, 1, "GIRL", 50},
        {0, 3, "GIRL", 51},   {12, 37, "GIRL", 62}, {0, 100, "GIRL", 100},
    };
    for (const Case& c : cases) {
        Prediction p = predict(c.h, c.w);
        EXPECT_EQ(p.sex, c.sex) << c.h << " " << c.w;
        EXPECT_EQ(p.percent, c.percent) << c.h << " " << c.w;
    }
}

TEST(ReadoutPrediction, BothBirthdaysOnFirstJanuary) {
    fill_curves(1, 1);
    struct Case {
        int16_t x_days;
        const char* month;
        const char* day;
        std::string sex;
        int16_t percent;
    };
    const Case cases[] = {{1, "January", "1", "GIRL", 99},
                          {2, "January", "2", "BOY", 51},
                          {124, "May", "4", "BOY", 67},
                          {365, "December", "31", "GIRL", 50}};
    for (const Case& c : cases) {
        EXPECT_EQ(month_of(c.x_days), c.month);
        EXPECT_EQ(day_of(c.x_days), c.day);
        Prediction p = predict(year_h[c.x_days], year_w[c.x_days]);
        EXPECT_EQ(p.sex, c.sex) << c.x_days;
        EXPECT_EQ(p.percent, c.percent) << c.x_days;
    }
}

// Drawn one after another on the same page, each readout must look exactly
// as if drawn alone: a longer word or a three-digit number leaves no trace,
// and nothing outside the two boxes changes.
TEST(ReadoutDrawing, RepaintsBothBoxesAtTheirPlaces) {
    testing::run_with("", [] {
        setfillstyle(SOLID_FILL, LIGHTGRAY);
        bar(0, 0, MaxX, MaxY);
        Page before = framebuffer().page(0);
        struct Case {
            int16_t x_days, h, w;
            const char* month;
            const char* day;
            const char* sex;
            const char* percent;
        };
        const Case cases[] = {
            {335, 0, 100, "December", "1", "GIRL", "100"},
            {1, 3, 0, "January", "1", "BOY", "51"},
            {260, 37, 12, "September", "17", "BOY", "62"},
            {365, 50, 50, "December", "31", "GIRL", "50"},
        };
        for (const Case& c : cases) {
            year_h[c.x_days] = c.h;
            year_w[c.x_days] = c.w;
            date_day(c.x_days);
            const Page& page = framebuffer().page(0);
            EXPECT_TRUE(readout_shows(page, expected_readout(c.month, c.day, c.sex, c.percent)))
                << c.x_days;
            EXPECT_EQ(
                testing::differences_outside(page, before, {testing::kDateBox, testing::kSexBox}),
                0);
        }
    });
}

TEST(ReadoutDrawing, LeavesWhiteSolidBlueFillAndCentredText) {
    testing::run_with("", [] {
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
        date_day(100);
        const DrawState& state = framebuffer().state();
        EXPECT_EQ(state.color, WHITE);
        EXPECT_EQ(state.fill_pattern, SOLID_FILL);
        EXPECT_EQ(state.fill_color, BLUE);
        EXPECT_EQ(state.justify_h, CENTER_TEXT);
        EXPECT_EQ(state.justify_v, CENTER_TEXT);
        EXPECT_EQ(state.text.size, 1);
    });
}

}  // namespace
}  // namespace nascora
