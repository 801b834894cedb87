// SPDX-License-Identifier: MIT
// The widget a screen is to a screen reader on the desktop, the same as the
// web page's: the menu a list whose selected item is the selected row, the
// graph a slider whose value text is the readout, every other screen a text
// named after it that is read line by line.
#pragma once

#include <string>
#include <vector>

#include "backends/screen_text/screen_reading.h"

namespace nascora {

struct AccessibleScreen {
    enum class Kind { text, list, slider };
    Kind kind = Kind::text;
    std::string name;                // "Menu", "Graph for husband 10 May, wife 1 January", "Title"
    std::vector<std::string> lines;  // a text's lines; a list's rows
    int selected = -1;               // the selected row, -1 for none
    std::string value_text;          // a slider's: the readout, "11 May: BOY, 93 %"
    int value = 0;                   // a slider's: the readout's day of the year, 1 to 365

    bool operator==(const AccessibleScreen&) const = default;
};

// The widget of `reading`, which follows `read_before` (the last reading of
// a screen); for a reading between screens (no name), the widget of the
// screen last shown, `before`. The instruction's text is its sentences
// alone, as the page shows them, not the menu behind its window.
AccessibleScreen accessible_screen(const ScreenReading& reading, const ScreenReading& read_before,
                                   const AccessibleScreen& before);

// The day of the year of "11 May", 1 to 365; 0 for no date.
int day_of_year(const std::string& date);

}  // namespace nascora
