// SPDX-License-Identifier: MIT
// What the screens share: the screen extent, the birthday selection, the
// month and day texts, the two renewal curves, and the screens themselves.
#pragma once

#include <cstdint>

namespace nascora {

// Largest x and y of the screen, set by the title animation.
extern int16_t MaxX;
extern int16_t MaxY;

// The birthday selection: month index 0 to 11, day index 0 to 30. Only the
// menu's key loop writes them.
extern int16_t month_h, day_h, month_w, day_w;

// "January" to "December" and "1" to "31", by index.
extern const char* const month_str[12];
extern const char* const day_str[31];

// The renewal curves, 0 to 100 by day position 0 to 365.
constexpr int kDayPositions = 366;
extern int16_t year_h[kDayPositions];
extern int16_t year_w[kDayPositions];

// The screens. Each screen's routine draws, waits and hands back the screen
// that follows it; the program runs them in a loop, so that no number of
// round trips between the screens deepens the call stack.
enum class Screen {
    title,         // title animation and its prompt
    wipe,          // tile wipe with the maker panel
    main_screen,   // main screen frame, on page 1
    menu,          // menu drawing
    menu_loop,     // menu's key loop, from the menu drawing
    menu_resumed,  // menu's key loop, back from the instruction window
    instruction,   // instruction window
    prediction,    // renewal curves and the graph screen
    cursor,        // conception-date cursor
    end_screen,    // end screen
};

}  // namespace nascora
