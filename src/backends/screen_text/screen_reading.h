// SPDX-License-Identifier: MIT
// What a screen reader gets of the visible page, shared by the backends: the
// page's lines in reading order, the selected menu row, the screen's name,
// and what a key changed, said once.
//
// Everything is read from the texts on the page and their colours, so the
// screens need to know nothing of it:
// - the screen is named by its status line;
// - the selected menu row is the one drawn in the highlight colour,
//   LIGHTRED, where every other row is WHITE;
// - a row's label and its value, apart across the menu's divider, read as
//   "LABEL: VALUE";
// - boxes stacked in a side column read as one line each: "Husband: 10 May",
//   the readout "11 May: BOY, 93 %", the prediction after the date.
#pragma once

#include <string>
#include <vector>

#include "platform/reading_order.h"

namespace nascora {

struct ReadingLine {
    std::string text;
    bool current = false;  // the selected menu row
};

bool operator==(const ReadingLine& a, const ReadingLine& b);

struct ScreenReading {
    std::string screen;  // "Title", "Menu", "Instruction", "Graph", "End", or "" between screens
    std::vector<ReadingLine> lines;  // the visible page's lines in reading order
};

// The reading of the visible page now.
ScreenReading read_screen();
// The reading of a page with these lines.
ScreenReading read_lines(const std::vector<TextLine>& lines);

// What a key changed, said once and briefly; "" when nothing a listener
// needs changed (a refused key's beep says nothing).
std::string announcement(const ScreenReading& before, const ScreenReading& after);

// "both birthdays back to 1 January" when the menu that follows the graph
// put back birthdays the graph showed otherwise; "" otherwise.
std::string reset_of(const ScreenReading& before, const ScreenReading& after);

// The instruction window's text, its lines run on and its runs of blanks
// one blank, when `after` shows the window that `before` did not; ""
// otherwise.
std::string instruction_text(const ScreenReading& before, const ScreenReading& after);

// The screen's status line ("Use menu to Change data."), "" where none.
std::string status_line(const ScreenReading& r);

// The selected menu row's text, "" where none is selected.
std::string selected_row(const ScreenReading& r);

// How many sentences `text` holds: those ending in "." or "!".
size_t sentences_in(const std::string& text);

// The lines as plain text, one a line, the selected row marked with "> "
// in front: what the headless program writes beside each picture.
std::string reading_text(const ScreenReading& reading);

}  // namespace nascora
