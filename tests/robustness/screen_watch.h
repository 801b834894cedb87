// SPDX-License-Identifier: MIT
// Watching a whole run of the program from the outside: at every wait for a
// key, which screen waits (told from the picture) and whether what must hold
// there holds. Shared by the random-key test, the allocation-failure test
// and the fuzz target, so it needs nothing but the platform and the program.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/shared.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/platform.h"

namespace nascora::robustness {

enum class Seen { none, title, menu, instruction, cursor, end_screen, unknown };

inline const char* name_of(Seen seen) {
    switch (seen) {
        case Seen::none:
            return "start";
        case Seen::title:
            return "title prompt";
        case Seen::menu:
            return "menu";
        case Seen::instruction:
            return "instruction window";
        case Seen::cursor:
            return "graph cursor";
        case Seen::end_screen:
            return "end screen";
        case Seen::unknown:
            break;
    }
    return "unknown picture";
}

// Where the screens lie on a 640 x 350 screen.
constexpr int kCursorTop = 45, kCursorBottom = 264;   // the cursor line's rows
constexpr int kFirstColumn = 137, kLastColumn = 501;  // the cursor's ring
constexpr int kMenuRows = 13;
constexpr int kValueLeft = 365, kValueRight = 492;  // a menu row's value column

// The parts written one after the other: the text of a problem.
template <class... Parts>
std::string say(const Parts&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    return text.str();
}

inline int menu_row_y(int n) {
    return 70 + 14 * n;
}

// Which screen waits, from a few pixels no other screen has there: the
// title's white border, the instruction window's cyan inside its frame, the
// graph's black frame, the menu's brown outer frame.
inline Seen classify(int visual_page, const Page& page) {
    if (visual_page == 0) return page.at(0, 0) == WHITE ? Seen::title : Seen::end_screen;
    if (page.at(65, 150) == CYAN) return Seen::instruction;
    if (page.at(135, 150) == BLACK) return Seen::cursor;
    if (page.at(140, 150) == BROWN) return Seen::menu;
    return Seen::unknown;
}

// The rows whose bar, left of the label, is light green: the selected ones.
inline std::vector<int> highlighted_rows(const Page& page) {
    std::vector<int> rows;
    for (int n = 0; n < kMenuRows; ++n)
        if (page.at(143, menu_row_y(n)) == LIGHTGREEN) rows.push_back(n);
    return rows;
}

// The yellow columns of the graph: rows 45 to 264 all yellow.
inline std::vector<int> cursor_columns(const Page& page) {
    std::vector<int> columns;
    for (int x = 0; x < kScreenWidth; ++x) {
        if (page.at(x, kCursorTop) != YELLOW) continue;
        bool whole = true;
        for (int y = kCursorTop; y <= kCursorBottom && whole; ++y) whole = page.at(x, y) == YELLOW;
        if (whole) columns.push_back(x);
    }
    return columns;
}

// The pixels of each month and day text in a menu row's value column, to
// tell which value a row shows.
class ValueTexts {
public:
    ValueTexts() {
        auto fb = std::make_unique<Framebuffer>();
        fb->set_text_style(DEFAULT_FONT, 1);
        fb->set_text_justify(LEFT_TEXT, CENTER_TEXT);
        fb->set_color(WHITE);
        auto take = [&](const char* text) {
            fb->clear();
            fb->out_text(374, menu_row_y(0), text);
            return mask_of(fb->page(0), 0, WHITE);
        };
        for (const char* month : month_str) months_.push_back(take(month));
        for (const char* day : day_str) days_.push_back(take(day));
    }

    // True when row n of the page shows `index` of the months (or days) in
    // the text colour.
    bool shows(const Page& page, int n, bool month, int index, uint8_t color) const {
        const std::vector<uint8_t>& text = (month ? months_ : days_)[index];
        int y = menu_row_y(n), i = 0;
        for (int py = y - 7; py <= y + 5; ++py)
            for (int px = kValueLeft; px <= kValueRight; ++px)
                if ((page.at(px, py) == color) != text[i++]) return false;
        return true;
    }

private:
    static std::vector<uint8_t> mask_of(const Page& page, int n, uint8_t color) {
        std::vector<uint8_t> mask;
        int y = menu_row_y(n);
        for (int py = y - 7; py <= y + 5; ++py)
            for (int px = kValueLeft; px <= kValueRight; ++px)
                mask.push_back(page.at(px, py) == color);
        return mask;
    }

    std::vector<std::vector<uint8_t>> months_, days_;
};

// What a run may do that the watch then lets pass.
struct Allowances {
    // A saved image that cannot be had: the window then holds no block and
    // the cursor line is not drawn.
    bool allocations_may_fail = false;
    // Keys that reach the program between its waits, as groups typed one
    // right after another do: a screen then handles keys, even leaves for
    // another, before it first waits.
    bool keys_between_waits = false;
};

// Follows one run of the program from its start, wait by wait. check()
// answers what is wrong at a wait, or nothing. A screen may wait again
// when nothing was typed at its wait.
class WaitWatch {
public:
    explicit WaitWatch(Allowances allow = {}) : allow_(allow) {}

    Seen last() const { return last_; }
    // The selected menu row at the last menu wait.
    int selected_row() const { return row_; }

    std::string check(const Page& page) {
        Seen seen = classify(framebuffer().visual_page(), page);
        std::string problem = check_screen(seen, page);
        if (problem.empty()) problem = check_blocks(seen);
        if (!problem.empty()) problem = say("at the ", name_of(seen), ": ", problem);
        last_ = seen;
        return problem;
    }

private:
    std::string check_screen(Seen seen, const Page& page) {
        switch (seen) {
            case Seen::title:
                return from_start() ? "" : say("the title prompt after the ", from());
            case Seen::menu:
                return check_menu(page);
            case Seen::instruction:
                // Also from the start: the scan code 13 of an extended key
                // whose 0 the title prompt read reaches the fresh menu, row 1
                // selected, as Enter.
                return follows(Seen::instruction, 1) || from_start()
                           ? ""
                           : say("opened from the ", from());
            case Seen::cursor:
                return check_cursor(page);
            case Seen::end_screen:
                return follows(Seen::end_screen, 11) ? "" : say("reached from the ", from());
            case Seen::none:
            case Seen::unknown:
                break;
        }
        return "the picture is none of the screens";
    }

    // The title prompt waits only when no key is there yet.
    bool from_start() const { return last_ == Seen::none || last_ == Seen::title; }

    // A screen the menu leaves for with Enter on `row`, waiting there or
    // again. Keys between waits lead to it from any screen but the end.
    bool follows(Seen screen, int row) const {
        if (last_ == screen) return true;
        if (allow_.keys_between_waits) return last_ != Seen::end_screen;
        return last_ == Seen::menu && row_ == row;
    }

    std::string from() const {
        std::string where = name_of(last_);
        if (last_ == Seen::menu) where = say(where, " with row ", row_, " selected");
        return where;
    }

    std::string check_blocks(Seen seen) const {
        size_t live = heap().live_blocks();
        size_t expected = seen == Seen::instruction || (seen == Seen::cursor && column_ > 0);
        if (live > 1) return say(live, " saved images alive");
        if (!allow_.allocations_may_fail && live != expected)
            return say(live, " saved images alive, not ", expected);
        if (seen != Seen::instruction && seen != Seen::cursor && live != 0)
            return "a saved image is alive";
        return "";
    }

    std::string check_menu(const Page& page) {
        static const ValueTexts texts;
        std::vector<int> rows = highlighted_rows(page);
        if (rows.size() != 1) return say(rows.size(), " rows highlighted");
        int row = rows[0];
        if (row != 1 && row != 3 && row != 4 && row != 6 && row != 7 && row != 9 && row != 11)
            return say("row ", row, " is selected");
        const int16_t values[4] = {month_h, day_h, month_w, day_w};
        const int counts[4] = {12, 31, 12, 31};
        for (int i = 0; i < 4; ++i)
            if (values[i] < 0 || values[i] >= counts[i])
                return say("a birthday value is ", values[i]);
        if (last_ == Seen::end_screen) return say("reached from the ", from());
        // Entered afresh or back from the window, the menu starts on row 1;
        // unless keys between waits moved it on before it waited.
        bool fresh = !allow_.keys_between_waits && (from_start() || last_ == Seen::cursor);
        bool resumed = !allow_.keys_between_waits && last_ == Seen::instruction;
        if ((fresh || resumed) && row != 1) return say("entered with row ", row);
        if (fresh && (values[0] | values[1] | values[2] | values[3]))
            return "entered afresh with values that are not all 0";
        if (resumed && std::memcmp(values, values_, sizeof values) != 0)
            return "the values changed in the instruction window";
        const int value_rows[4] = {3, 4, 6, 7};
        for (int i = 0; i < 4; ++i) {
            int n = value_rows[i];
            uint8_t color = n == row ? LIGHTRED : WHITE;
            if (!texts.shows(page, n, i % 2 == 0, values[i], color))
                return say("row ", n, " does not show value ", values[i]);
        }
        row_ = row;
        std::memcpy(values_, values, sizeof values);
        return "";
    }

    std::string check_cursor(const Page& page) {
        std::vector<int> columns = cursor_columns(page);
        bool entered = last_ != Seen::cursor;
        if (!follows(Seen::cursor, 9)) return say("reached from the ", from());
        if (columns.size() > 1) return say(columns.size(), " cursor lines");
        int column = columns.empty() ? 0 : columns[0];  // 0: none
        if (column == 0 && !allow_.allocations_may_fail) return "no cursor line";
        if (column != 0 && (column < kFirstColumn || column > kLastColumn))
            return say("the cursor line on column ", column);
        // Without keys between waits the cursor starts on the first column
        // and a key moves it one column at most.
        bool one_key = !allow_.keys_between_waits;
        if (entered) {
            if (one_key && column != 0 && column != kFirstColumn)
                return say("entered on column ", column);
            graph_ = std::make_unique<Page>(page);
            graph_column_ = column;
        } else if (one_key && column != 0 && column_ != 0 && ring_distance(column, column_) > 1) {
            return say("one key moved the cursor from column ", column_, " to ", column);
        } else if (std::string damage = check_graph(page, column); !damage.empty()) {
            return damage;
        }
        column_ = column;
        return "";
    }

    static int ring_distance(int a, int b) {
        int d = std::abs(a - b);
        return std::min(d, kLastColumn - kFirstColumn + 1 - d);
    }

    // Every column but the cursor's shows what it showed when the screen
    // was entered, but for the column the cursor stood on then.
    std::string check_graph(const Page& page, int column) const {
        const int skips[3] = {std::min(column, graph_column_), std::max(column, graph_column_),
                              kLastColumn + 1};
        for (int y = kCursorTop; y <= kCursorBottom; ++y) {
            int from = kFirstColumn;
            for (int skip : skips) {
                if (skip < from) continue;  // 0 is no column
                if (std::memcmp(page.row(y) + from, graph_->row(y) + from, skip - from) != 0)
                    return say("the graph changed in row ", y);
                from = skip + 1;
            }
        }
        return "";
    }

    Allowances allow_;
    Seen last_ = Seen::none;
    int row_ = 0;
    int16_t values_[4] = {0, 0, 0, 0};
    int column_ = 0;
    std::unique_ptr<Page> graph_;
    int graph_column_ = 0;
};

}  // namespace nascora::robustness
