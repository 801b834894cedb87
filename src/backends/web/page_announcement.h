// SPDX-License-Identifier: MIT
// What the page's live region says after a key. The focus moves to the
// screen's widget when the widget changes (the menu's listbox, the graph's
// slider, the dialog of every other screen), and the screen reader reads
// that by itself: the menu's name and selected row, the graph's birthdays
// and readout, the dialog's name; the selection and the cursor moving are
// read likewise. The live region says the rest, once.
#pragma once

#include <string>

#include "backends/screen_text/screen_reading.h"

namespace nascora {

// What the page says once a load, and has said.
struct PageToldOnce {
    bool how_to_change = false;  // Left and Right, on the first birthday row selected
};

// "" when the widgets say all that changed. Entering the menu adds its
// status line, the first birthday row selected how its value changes.
std::string page_announcement(const ScreenReading& before, const ScreenReading& after,
                              PageToldOnce& told);

}  // namespace nascora
