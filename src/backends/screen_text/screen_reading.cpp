#include "backends/screen_text/screen_reading.h"

#include <algorithm>
#include <cstdlib>

namespace nascora {

namespace {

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

const char kReadoutHeading[] = "Here may be";

bool is_status(const std::string& text, const char** screen = nullptr) {
    for (const Prompt& p : kPrompts) {
        if (text == p.status) {
            if (screen) *screen = p.screen;
            return true;
        }
    }
    return false;
}

bool is_month(const std::string& text) {
    return std::find_if(std::begin(kMonths), std::end(kMonths),
                        [&](const char* m) { return text == m; }) != std::end(kMonths);
}

bool is_day(const std::string& text) {
    if (text.empty() || text.size() > 2) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int day = std::atoi(text.c_str());
    return day >= 1 && day <= 31;
}

// An underline drawn as a row of underscores says nothing.
bool is_underline(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '_'; });
}

bool ends_with_colon(const std::string& text) {
    return !text.empty() && text.back() == ':';
}

// The texts of one screen line: a label and a value apart across a column
// gap (two characters or more) read "LABEL: VALUE", texts closer together
// run on with a blank.
std::vector<const ShownText*> spoken_texts(const TextLine& line) {
    std::vector<const ShownText*> texts;
    for (const ShownText& t : line.texts)
        if (!is_underline(t.text)) texts.push_back(&t);
    return texts;
}

std::string join_texts(const std::vector<const ShownText*>& texts) {
    std::string joined;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            const ShownText& a = *texts[i - 1];
            const ShownText& b = *texts[i];
            int character = 8 * std::min(a.size, b.size);
            bool column_gap = b.left - a.right - 1 >= 2 * character;
            joined += column_gap && !ends_with_colon(a.text) ? ": " : " ";
        }
        joined += texts[i]->text;
    }
    return joined;
}

bool highlighted(const std::vector<const ShownText*>& texts) {
    return !texts.empty() && std::all_of(texts.begin(), texts.end(), [](const ShownText* t) {
        return t->colour == kHighlightColour;
    });
}

// Lines read together: one screen line, or the stacked lines of a box.
struct Unit {
    std::vector<std::vector<const ShownText*>> lines;
    int column = 0;
    int bottom = 0;
};

std::vector<Unit> units_of(const std::vector<TextLine>& lines) {
    std::vector<Unit> units;
    for (const TextLine& line : lines) {
        std::vector<const ShownText*> texts = spoken_texts(line);
        if (texts.empty()) continue;
        int top = texts.front()->top, bottom = texts.front()->bottom;
        for (const ShownText* t : texts) {
            top = std::min(top, t->top);
            bottom = std::max(bottom, t->bottom);
        }
        bool stacked = !units.empty() && line.column != 0 && units.back().column == line.column &&
                       top - units.back().bottom - 1 <= kStacked;
        if (!stacked) units.push_back({{}, line.column, bottom});
        units.back().lines.push_back(std::move(texts));
        units.back().bottom = bottom;
    }
    return units;
}

// A month name above a day number: the date, read day first as the side
// panel's birthdays are drawn.
bool is_date(const Unit& u) {
    return u.lines.size() == 2 && u.lines[0].size() == 1 && u.lines[1].size() == 1 &&
           is_month(u.lines[0][0]->text) && is_day(u.lines[1][0]->text);
}

std::string date_text(const Unit& u) {
    return u.lines[1][0]->text + " " + u.lines[0][0]->text;
}

// "Here may be" above the sex, its percentage and "%".
bool is_prediction(const Unit& u) {
    return u.lines.size() == 2 && u.lines[0].size() == 1 &&
           u.lines[0][0]->text == kReadoutHeading && u.lines[1].size() == 3 &&
           u.lines[1][2]->text == "%";
}

std::string prediction_text(const Unit& u) {
    const std::vector<const ShownText*>& p = u.lines[1];
    return "here may be " + p[0]->text + ", " + p[1]->text + " %";
}

std::string unit_text(const Unit& u) {
    if (is_date(u)) return date_text(u);
    if (is_prediction(u)) return prediction_text(u);
    std::string text;
    for (const std::vector<const ShownText*>& line : u.lines) {
        if (!text.empty()) text += ends_with_colon(text) ? " " : ": ";
        text += join_texts(line);
    }
    return text;
}

const char* screen_of(const std::vector<TextLine>& lines) {
    const char* screen = "";
    for (const TextLine& line : lines)
        for (const ShownText& t : line.texts) is_status(t.text, &screen);
    return screen;
}

const ReadingLine* current_line(const ScreenReading& r) {
    for (const ReadingLine& line : r.lines)
        if (line.current) return &line;
    return nullptr;
}

std::string status_of(const ScreenReading& r) {
    for (const ReadingLine& line : r.lines)
        if (is_status(line.text)) return line.text;
    return "";
}

const ReadingLine* readout_of(const ScreenReading& r) {
    for (const ReadingLine& line : r.lines)
        if (line.text.find(": here may be ") != std::string::npos) return &line;
    return nullptr;
}

// What follows "PREFIX" on the line that starts with it.
std::string after_prefix(const ScreenReading& r, const std::string& prefix) {
    for (const ReadingLine& line : r.lines)
        if (line.text.compare(0, prefix.size(), prefix) == 0)
            return line.text.substr(prefix.size());
    return "";
}

std::string label_of(const std::string& row) {
    size_t colon = row.find(": ");
    return colon == std::string::npos ? row : row.substr(0, colon);
}

std::string value_of(const std::string& row) {
    size_t colon = row.find(": ");
    return colon == std::string::npos ? row : row.substr(colon + 2);
}

// The lines of `after` that `before` did not show, in order.
std::vector<std::string> new_lines(const ScreenReading& before, const ScreenReading& after) {
    std::vector<std::string> lines;
    for (const ReadingLine& line : after.lines) {
        bool shown = std::any_of(before.lines.begin(), before.lines.end(),
                                 [&](const ReadingLine& b) { return b.text == line.text; });
        if (!shown) lines.push_back(line.text);
    }
    return lines;
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

std::string entering(const ScreenReading& before, const ScreenReading& after) {
    const std::string& screen = after.screen;
    if (screen == "Menu") return before.screen == "Instruction" ? "back to the menu" : "Menu";
    if (screen == "Instruction") {
        std::vector<std::string> text;
        for (std::string& line : new_lines(before, after))
            if (line != "INSTRUCTION") text.push_back(std::move(line));
        return "Instruction: " + joined(text, " ");
    }
    if (screen == "Graph") {
        std::string birthdays = "Graph for husband " + after_prefix(after, "Husband: ") +
                                ", wife " + after_prefix(after, "Wife: ");
        const ReadingLine* readout = readout_of(after);
        return joined({birthdays, readout ? readout->text : "", status_of(after)}, ". ");
    }
    return screen + ": " + status_of(after);
}

}  // namespace

bool operator==(const ReadingLine& a, const ReadingLine& b) {
    return a.text == b.text && a.current == b.current;
}

ScreenReading read_lines(const std::vector<TextLine>& lines) {
    ScreenReading reading;
    reading.screen = screen_of(lines);
    bool menu = reading.screen == "Menu" || reading.screen == "Instruction";
    std::vector<Unit> units = units_of(lines);
    for (size_t i = 0; i < units.size(); ++i) {
        ReadingLine line{unit_text(units[i]), false};
        // The readout's date box and prediction box read as one sentence.
        if (is_date(units[i]) && i + 1 < units.size() && is_prediction(units[i + 1]) &&
            units[i + 1].column == units[i].column) {
            line.text += ": " + prediction_text(units[++i]);
        }
        line.current = menu && units[i].lines.size() == 1 && highlighted(units[i].lines[0]);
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
        if (now && was && label_of(now->text) == label_of(was->text)) {
            return now->text == was->text ? "" : value_of(now->text);
        }
        if (now) return now->text;
    }
    if (after.screen == "Graph") {
        const ReadingLine* was = readout_of(before);
        const ReadingLine* now = readout_of(after);
        if (now) return was && was->text == now->text ? "" : now->text;
    }
    return joined(new_lines(before, after), " ");
}

std::string reading_text(const ScreenReading& reading) {
    std::string text;
    for (const ReadingLine& line : reading.lines) {
        if (line.current) text += "> ";
        text += line.text;
        text += '\n';
    }
    return text;
}

}  // namespace nascora
