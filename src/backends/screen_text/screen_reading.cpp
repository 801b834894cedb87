// SPDX-License-Identifier: MIT
#include "backends/screen_text/screen_reading.h"

#include <cstring>
#include <string_view>

namespace nascora {

namespace {

using std::string_view;

// The screens, known by the status line each shows.
struct Prompt {
    const char* status;
    const char* screen;
};
constexpr Prompt kPrompts[] = {
    {"ESC aborts or press Any key to continue...", "Title"},
    {"Use menu to Change data.", "Menu"},
    {"Use menu to change data.", "Menu"},  // after the instruction window
    {"Press Any key to Return to menu.", "Instruction"},
    {"Use LEFT or RIGHT arrows to move cursor. ESC abort.", "Graph"},
    {"Press Any key to Return to DOS.", "End"},
};

// The colour the menu draws its selected row's texts in.
constexpr int kHighlightColour = 12;  // LIGHTRED

constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// Boxes of a side column whose lines stand this close read as one line.
constexpr int kStacked = 3;

constexpr string_view kReadoutHeading = "Here may be";
// The readout reads "11 May: BOY, 93 %": the prediction straight after the
// date, the box's heading left out.
constexpr string_view kSexes[] = {": BOY, ", ": GIRL, "};

// The screen a status line names, or nullptr.
const char* screen_named_by(string_view text) {
    for (const Prompt& p : kPrompts)
        if (text == p.status) return p.screen;
    return nullptr;
}

bool is_month(string_view text) {
    for (const char* month : kMonths)
        if (text == month) return true;
    return false;
}

bool is_day(string_view text) {
    if (text.empty() || text.size() > 2) return false;
    int day = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        day = day * 10 + (c - '0');
    }
    return day >= 1 && day <= 31;
}

// An underline drawn as a row of underscores says nothing.
bool is_underline(const ShownText& t) {
    return t.text.find_first_not_of('_') == std::string::npos;
}

bool ends_with_colon(const std::string& text) {
    return !text.empty() && text.back() == ':';
}

// The one text of a line that says something, or nullptr.
const ShownText* only_text(const TextLine& line) {
    const ShownText* found = nullptr;
    for (const ShownText& t : line.texts) {
        if (is_underline(t)) continue;
        if (found) return nullptr;
        found = &t;
    }
    return found;
}

// The texts of one screen line: a label and a value apart across a column
// gap (two characters or more) read "LABEL: VALUE", texts closer together
// run on with a blank. Returns whether every text is in the highlight colour.
bool append_line(const TextLine& line, std::string& out) {
    const ShownText* last = nullptr;
    bool highlighted = true;
    for (const ShownText& t : line.texts) {
        if (is_underline(t)) continue;
        if (last) {
            int character = 8 * (last->size < t.size ? last->size : t.size);
            bool column_gap = t.left - last->right - 1 >= 2 * character;
            out += column_gap && !ends_with_colon(last->text) ? ": " : " ";
        }
        out += t.text;
        highlighted = highlighted && t.colour == kHighlightColour;
        last = &t;
    }
    return last && highlighted;
}

// Lines read together: one screen line, or the stacked lines of a box.
struct Unit {
    size_t first, count;
    int column, bottom;
};

std::vector<Unit> units_of(const std::vector<TextLine>& lines) {
    std::vector<Unit> units;
    for (size_t i = 0; i < lines.size(); ++i) {
        int top = 1 << 20, bottom = -1;
        for (const ShownText& t : lines[i].texts) {
            if (is_underline(t)) continue;
            if (t.top < top) top = t.top;
            if (t.bottom > bottom) bottom = t.bottom;
        }
        if (bottom < 0) continue;  // nothing said on it
        int column = lines[i].column;
        if (!units.empty() && column != 0 && units.back().column == column &&
            top - units.back().bottom - 1 <= kStacked) {
            ++units.back().count;
            units.back().bottom = bottom;
        } else {
            units.push_back({i, 1, column, bottom});
        }
    }
    return units;
}

struct Reader {
    const std::vector<TextLine>& lines;

    const ShownText* only(const Unit& u, size_t k) const { return only_text(lines[u.first + k]); }

    // A month name above a day number: the date, read day first as the
    // side panel's birthdays are drawn.
    bool is_date(const Unit& u) const {
        if (u.count != 2) return false;
        const ShownText* month = only(u, 0);
        const ShownText* day = only(u, 1);
        return month && day && is_month(month->text) && is_day(day->text);
    }

    // "Here may be" above the sex, its percentage and "%".
    bool is_prediction(const Unit& u) const {
        if (u.count != 2) return false;
        const ShownText* heading = only(u, 0);
        const std::vector<ShownText>& p = lines[u.first + 1].texts;
        return heading && heading->text == kReadoutHeading && p.size() == 3 && p[2].text == "%";
    }

    void append_prediction(const Unit& u, std::string& out) const {
        const std::vector<ShownText>& p = lines[u.first + 1].texts;
        (((out += p[0].text) += ", ") += p[1].text) += " %";
    }

    // Returns whether the unit is one line all in the highlight colour.
    bool append_unit(const Unit& u, std::string& out) const {
        if (is_date(u)) {
            ((out += only(u, 1)->text) += ' ') += only(u, 0)->text;
            return false;
        }
        if (is_prediction(u)) {
            append_prediction(u, out);
            return false;
        }
        bool highlighted = false;
        for (size_t k = 0; k < u.count; ++k) {
            if (!out.empty()) out += ends_with_colon(out) ? " " : ": ";
            highlighted = append_line(lines[u.first + k], out) && u.count == 1;
        }
        return highlighted;
    }
};

const ReadingLine* current_line(const ScreenReading& r) {
    for (const ReadingLine& line : r.lines)
        if (line.current) return &line;
    return nullptr;
}

string_view status_of(const ScreenReading& r) {
    for (const ReadingLine& line : r.lines)
        if (screen_named_by(line.text)) return line.text;
    return {};
}

const ReadingLine* readout_of(const ScreenReading& r) {
    if (r.screen != "Graph") return nullptr;
    for (const ReadingLine& line : r.lines)
        for (string_view sex : kSexes)
            if (line.text.find(sex) != std::string::npos) return &line;
    return nullptr;
}

// What follows `prefix` on the first line that starts with it.
string_view after_prefix(const ScreenReading& r, string_view prefix) {
    for (const ReadingLine& line : r.lines)
        if (string_view(line.text).substr(0, prefix.size()) == prefix)
            return string_view(line.text).substr(prefix.size());
    return {};
}

// A menu row "LABEL: VALUE" split at its first ": ".
string_view label_of(string_view row) {
    return row.substr(0, row.find(": "));
}

string_view value_of(string_view row) {
    size_t colon = row.find(": ");
    return colon == string_view::npos ? row : row.substr(colon + 2);
}

bool shown_in(const ScreenReading& r, const std::string& text) {
    for (const ReadingLine& line : r.lines)
        if (line.text == text) return true;
    return false;
}

// Appends the lines of `after` that `before` did not show, but `skip`.
void append_new_lines(const ScreenReading& before, const ScreenReading& after, string_view skip,
                      std::string& out) {
    for (const ReadingLine& line : after.lines) {
        if (line.text == skip || shown_in(before, line.text)) continue;
        if (!out.empty()) out += ' ';
        out += line.text;
    }
}

// Without the C library's formatter, which the page would load for this.
std::string number(size_t n) {
    char digits[20];
    char* first = digits + sizeof digits;
    do *--first = static_cast<char>('0' + n % 10);
    while ((n /= 10) != 0);
    return std::string(first, digits + sizeof digits);
}

std::string entering(const ScreenReading& before, const ScreenReading& after) {
    const std::string& screen = after.screen;
    std::string said;
    if (screen == "Menu") {
        said = before.screen == "Instruction" ? "Back to the menu" : "Menu";
        std::string reset = reset_of(before, after);
        if (!reset.empty()) (said += ", ") += reset;
        if (const ReadingLine* row = current_line(after))
            ((said += ", ") += label_of(row->text)) += " selected";
        return said;
    }
    if (screen == "Instruction")
        return "Instruction, " + number(sentences_in(instruction_text(before, after))) +
               " lines; any key returns";
    if (screen == "Graph") {
        ((((said += "Graph for husband ") += after_prefix(after, "Husband: ")) += ", wife ") +=
         after_prefix(after, "Wife: "));
        if (const ReadingLine* readout = readout_of(after)) (said += ". ") += readout->text;
    } else if (screen == "End") {
        // Every line of it, the maker's and the thanks.
        append_new_lines(before, after, {}, said += "End:");
        return said;
    } else {
        (said += screen) += ':';
    }
    string_view status = status_of(after);
    if (!status.empty()) (said += screen == "Graph" ? ". " : " ") += status;
    return said;
}

}  // namespace

bool operator==(const ReadingLine& a, const ReadingLine& b) {
    return a.text == b.text && a.current == b.current;
}

ScreenReading read_lines(const std::vector<TextLine>& lines) {
    ScreenReading reading;
    for (const TextLine& line : lines)
        for (const ShownText& t : line.texts)
            if (const char* screen = screen_named_by(t.text)) reading.screen = screen;
    bool menu = reading.screen == "Menu" || reading.screen == "Instruction";
    std::vector<Unit> units = units_of(lines);
    Reader reader{lines};
    for (size_t i = 0; i < units.size(); ++i) {
        ReadingLine line;
        bool highlighted = reader.append_unit(units[i], line.text);
        // The readout's date box and prediction box read as one sentence.
        if (reader.is_date(units[i]) && i + 1 < units.size() &&
            units[i + 1].column == units[i].column && reader.is_prediction(units[i + 1])) {
            line.text += ": ";
            reader.append_prediction(units[++i], line.text);
        }
        line.current = menu && highlighted;
        // A text drawn again and again down the screen (the title) reads once.
        if (!reading.lines.empty() && reading.lines.back() == line) continue;
        reading.lines.push_back(std::move(line));
    }
    return reading;
}

ScreenReading read_screen() {
    return read_lines(visible_lines());
}

std::string announcement(const ScreenReading& before, const ScreenReading& after) {
    if (after.screen.empty()) return "";
    if (after.screen != before.screen) return entering(before, after);
    if (after.lines == before.lines) return "";
    if (after.screen == "Menu") {
        const ReadingLine* was = current_line(before);
        const ReadingLine* now = current_line(after);
        if (now && was && label_of(now->text) == label_of(was->text))
            return now->text == was->text ? "" : std::string(value_of(now->text));
        if (now) return now->text;
    }
    if (after.screen == "Graph") {
        const ReadingLine* was = readout_of(before);
        const ReadingLine* now = readout_of(after);
        if (now) return was && was->text == now->text ? "" : now->text;
    }
    std::string said;
    append_new_lines(before, after, {}, said);
    return said;
}

std::string reset_of(const ScreenReading& before, const ScreenReading& after) {
    if (before.screen != "Graph" || after.screen != "Menu") return "";
    if (after_prefix(before, "Husband: ") == "1 January" &&
        after_prefix(before, "Wife: ") == "1 January")
        return "";
    return "both birthdays back to 1 January";
}

std::string status_line(const ScreenReading& r) {
    return std::string(status_of(r));
}

std::string selected_row(const ScreenReading& r) {
    const ReadingLine* row = current_line(r);
    return row ? row->text : std::string();
}

std::string instruction_text(const ScreenReading& before, const ScreenReading& after) {
    std::string text;
    if (after.screen != "Instruction" || before.screen == "Instruction") return text;
    std::string lines;
    append_new_lines(before, after, "INSTRUCTION", lines);
    // The status line, new with the window, is no part of its text.
    string_view status = status_of(after);
    if (lines.size() >= status.size() &&
        string_view(lines).substr(lines.size() - status.size()) == status)
        lines.resize(lines.size() - status.size());
    // The spacing's runs of blanks, one blank.
    for (char c : lines)
        if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

size_t sentences_in(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if ((text[i] == '.' || text[i] == '!') && (i + 1 == text.size() || text[i + 1] == ' '))
            ++count;
    return count;
}

std::string reading_text(const ScreenReading& reading) {
    std::string text;
    for (const ReadingLine& line : reading.lines) {
        if (line.current) text += "> ";
        (text += line.text) += '\n';
    }
    return text;
}

}  // namespace nascora
