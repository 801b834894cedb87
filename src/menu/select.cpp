// SPDX-License-Identifier: MIT
// The menu's key loop: moves the selection over the seven selectable rows,
// changes the birthday values and starts the three commands.
#include "common/keys.h"
#include "menu/menu.h"
#include "menu/menu_tables.h"

namespace nascora {

namespace {

constexpr char kEnter = 13;
constexpr char kEsc = 27;
constexpr char kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
constexpr char kHome = 71, kEnd = 79, kPgUp = 73, kPgDn = 81;

bool is_separator(int16_t n) {
    return n == 2 || n == 5 || n == 8 || n == 10;
}

int16_t row_above(int16_t n) {
    int16_t target = is_separator(n - 1) ? n - 2 : n - 1;
    return target == 0 ? maxn - 2 : target;
}

int16_t row_below(int16_t n) {
    int16_t target = is_separator(n + 1) ? n + 2 : n + 1;
    return target == maxn - 1 ? 1 : target;
}

// The value a birthday row changes and how many values it has; nullptr on
// the other rows.
int16_t* value_of_row(int16_t row, int16_t& count) {
    count = row == 3 || row == 6 ? 12 : 31;  // the day runs to 31 whatever the month
    if (row == 3) return &month_h;
    if (row == 4) return &day_h;
    if (row == 6) return &month_w;
    if (row == 7) return &day_w;
    return nullptr;
}

// One value forward or back on a birthday row, wrapping around.
void step_value(int16_t row, int16_t step) {
    int16_t count;
    int16_t* value = value_of_row(row, count);
    if (!value) return;
    *value += step;
    if (*value < 0) *value = count - 1;
    if (*value > count - 1) *value = 0;
}

}  // namespace

Screen select(MenuEntry entry) {
    int16_t new_n = 1;
    int16_t old_n = 1;
    // Back from the instruction window the values stay: the picture it
    // restored shows them.
    if (entry == MenuEntry::fresh) month_h = month_w = day_h = day_w = 0;
    choice(old_n, new_n, month_h, month_w, day_h, day_w);
    for (;;) {
        char c1, c2;
        clr_kbr();  // keys typed ahead are dropped
        kbr_reply(&c1, &c2);
        if (c1 == kEnter && new_n == 1) return Screen::instruction;
        if (c1 == kEnter && new_n == 9) return Screen::prediction;
        if (c1 == kEnter && new_n == 11) return Screen::end_screen;
        if (c1 == kEsc) {
            signal();
            continue;
        }
        if (c1 != 0) continue;  // other character keys are ignored without a beep
        if (c2 == kHome) c2 = kPgUp;
        if (c2 == kEnd) c2 = kPgDn;
        switch (c2) {
            case kUp:
            case kDown:
            case kPgUp:
            case kPgDn:
                old_n = new_n;
                if (c2 == kUp) new_n = row_above(new_n);
                if (c2 == kDown) new_n = row_below(new_n);
                if (c2 == kPgUp) new_n = 1;
                if (c2 == kPgDn) new_n = maxn - 2;
                choice(old_n, new_n, month_h, month_w, day_h, day_w);
                break;
            case kLeft:
            case kRight:
                step_value(new_n, c2 == kLeft ? -1 : 1);
                change_add(new_n, month_h, month_w, day_h, day_w);
                break;
            default:
                signal();
        }
    }
}

}  // namespace nascora
