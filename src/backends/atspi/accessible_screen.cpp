// SPDX-License-Identifier: MIT
#include "backends/atspi/accessible_screen.h"

#include <array>

namespace nascora {

namespace {

// Turns one reading of the screen into the widget a screen reader is given, choosing the kind by
// the screen's name and picking rows, readout or sentences out of its lines by their wording. It
// keeps no state: apply() in accessibility_bridge.cpp passes back the last named reading and the
// last widget, which carry a screen over readings that lack a name or the instruction's text.
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
// February has 28 days, so "29 February" counts as no date and 31 December is day 365.
constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// What follows `prefix` on the first line that starts with it.
std::string after(const ScreenReading& reading, const std::string& prefix) {
    for (const ReadingLine& line : reading.lines)
        if (line.text.rfind(prefix, 0) == 0) return line.text.substr(prefix.size());
    return "";
}

bool is_readout(const std::string& line) {
    return line.find(": BOY, ") != std::string::npos || line.find(": GIRL, ") != std::string::npos;
}

// The sentences of `text`, each ending in "." or "!".
std::vector<std::string> sentences(const std::string& text) {
    std::vector<std::string> found;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A stop inside a word or number, as in "1.5", ends nothing: a blank or the end of the
        // text must follow.
        bool end =
            (text[i] == '.' || text[i] == '!') && (i + 1 == text.size() || text[i + 1] == ' ');
        if (!end) continue;
        found.push_back(text.substr(start, i + 1 - start));
        // Skips the stop and the blank after it. After a final stop this lies past the end, so no
        // empty sentence is added below.
        start = i + 2;
    }
    if (start < text.size()) found.push_back(text.substr(start));
    return found;
}

}  // namespace

int day_of_year(const std::string& date) {
    size_t blank = date.find(' ');
    if (blank == std::string::npos || blank == 0) return 0;
    int day = 0;
    for (size_t i = 0; i < blank; ++i) {
        if (date[i] < '0' || date[i] > '9') return 0;
        day = day * 10 + (date[i] - '0');
    }
    std::string month = date.substr(blank + 1);
    for (size_t m = 0; m < kMonths.size(); ++m) {
        if (month != kMonths[m]) continue;
        if (day < 1 || day > kMonthDays[m]) return 0;
        // Adds the whole months before: "11 May" gives 11 + 31 + 28 + 31 + 30 = 131.
        for (size_t before = 0; before < m; ++before) day += kMonthDays[before];
        return day;
    }
    return 0;
}

AccessibleScreen accessible_screen(const ScreenReading& reading, const ScreenReading& read_before,
                                   const AccessibleScreen& before) {
    if (reading.screen.empty()) return before;
    AccessibleScreen widget;
    if (reading.screen == "Menu") {
        // The rows are the lines with a value or a command: "LABEL: VALUE".
        widget.kind = AccessibleScreen::Kind::list;
        widget.name = reading.screen;
        for (const ReadingLine& line : reading.lines) {
            if (line.text.find(": ") == std::string::npos) continue;
            // Taken before the row is added, so the count so far is this row's index; skipped
            // lines do not count.
            if (line.current) widget.selected = static_cast<int>(widget.lines.size());
            widget.lines.push_back(line.text);
        }
        return widget;
    }
    if (reading.screen == "Graph") {
        widget.kind = AccessibleScreen::Kind::slider;
        widget.name = "Graph for husband " + after(reading, "Husband: ") + ", wife " +
                      after(reading, "Wife: ");
        for (const ReadingLine& line : reading.lines)
            if (is_readout(line.text)) {
                widget.value_text = line.text;
                break;
            }
        // "11 May: BOY, 93 %" is cut to "11 May", giving 131. Without a readout the text is empty
        // and the value 0.
        widget.value = day_of_year(widget.value_text.substr(0, widget.value_text.find(": ")));
        for (const ReadingLine& line : reading.lines) widget.lines.push_back(line.text);
        return widget;
    }
    widget.name = reading.screen;
    if (reading.screen == "Instruction") {
        // Read once, as the window opens over the menu; the same window
        // read again keeps its sentences.
        widget.lines = sentences(instruction_text(read_before, reading));
        // If there are still no sentences, the lines are shown as read, below.
        if (widget.lines.empty() && before.name == "Instruction") widget.lines = before.lines;
        if (!widget.lines.empty()) return widget;
    }
    for (const ReadingLine& line : reading.lines) widget.lines.push_back(line.text);
    return widget;
}

}  // namespace nascora
