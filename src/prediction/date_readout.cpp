// SPDX-License-Identifier: MIT
// The readout: the insides of side boxes 3 and 4, repainted completely for
// every day so that nothing of the day before shows.
#include "prediction/date_readout.h"

#include <cstdlib>

#include "platform/graphics.h"
#include "prediction/day_of_year.h"
#include "prediction/prediction.h"

namespace nascora {

namespace {

// A 16-bit value in decimal with its sign, written without the C library's
// formatter, which the web page would otherwise carry for this alone.
struct Decimal {
    char text[8];  // room for any 16-bit value with its sign

    explicit Decimal(int16_t value) {
        char reversed[8];
        int n = 0;
        int magnitude = value < 0 ? -static_cast<int>(value) : value;
        do {
            reversed[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        int at = 0;
        if (value < 0) text[at++] = '-';
        while (n > 0) text[at++] = reversed[--n];
        text[at] = 0;
    }
};

}  // namespace

CalendarDate date_of(int16_t x_days) {
    int16_t i = 1;
    int16_t yearday = x_days;
    // A month's last day stays in that month.
    while (day_tab[i] < yearday) {
        yearday -= day_tab[i];
        ++i;
    }
    return {i, yearday};
}

Prediction predict(int16_t h, int16_t w) {
    int16_t x = (h - w) / 2;
    if (h - w > 0) return {"BOY", static_cast<int16_t>(x + 50)};
    return {"GIRL", static_cast<int16_t>(std::abs(x - 50))};
}

void date_day(int16_t x_days) {
    const int16_t m = MaxY / 2;
    const int16_t t = textheight("H");
    setfillstyle(SOLID_FILL, BLUE);
    bar(MaxX - 115, m - t - 4, MaxX - 15, m + t + 2);
    setcolor(WHITE);

    CalendarDate date = date_of(x_days);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(MaxX - 67, m - t / 2 - 1, month_str[date.i - 1]);
    outtextxy(MaxX - 67, m + t / 2 + 1, day_str[date.yearday - 1]);

    bar(MaxX - 115, m + 40 - t - 4, MaxX - 15, m + 40 + t + 2);
    outtextxy(MaxX - 67, m + 40 - t / 2 - 1, "Here may be");
    Prediction prediction = predict(year_h[x_days], year_w[x_days]);
    outtextxy(MaxX - 80, m + 40 + t / 2 + 1, prediction.sex);
    outtextxy(MaxX - 50, m + 40 + t / 2 + 1, Decimal(prediction.percent).text);
    // Apart from the digits, so its place does not depend on their number.
    outtextxy(MaxX - 35, m + 40 + t / 2 + 1, "%");
    setcolor(WHITE);
}

}  // namespace nascora
