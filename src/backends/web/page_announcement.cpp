// SPDX-License-Identifier: MIT
// What the page's live region says after a key, beside what the screen
// reader reads of the widget that has the focus.
#include "backends/web/page_announcement.h"

#include <string_view>

namespace nascora {

namespace {

// The page's widget of a screen: the menu's, the graph's, or the toolbar
// of every other screen; "" between screens.
std::string_view widget_of(const std::string& screen) {
    if (screen.empty() || screen == "Menu" || screen == "Graph") return screen;
    return "Toolbar";
}

void add_sentence(std::string& said, const std::string& sentence) {
    if (sentence.empty()) return;
    if (!said.empty()) said += said.back() == '.' ? " " : ". ";
    said += sentence;
}

bool is_birthday_row(const std::string& row) {
    return row.find("BIRTHDAY") != std::string::npos;
}

// After the listbox's own reading: what a sighted player reads on the
// status line as the menu opens, and, once, how a birthday is set.
std::string menu_hints(const ScreenReading& before, const ScreenReading& after, bool moved,
                       PageToldOnce& told) {
    std::string said;
    if (moved) {
        add_sentence(said, reset_of(before, after));
        add_sentence(said, status_line(after));
    }
    if (!told.how_to_change && is_birthday_row(selected_row(after))) {
        add_sentence(said, "Left or Right changes it.");
        told.how_to_change = true;
    }
    return said;
}

}  // namespace

std::string page_announcement(const ScreenReading& before, const ScreenReading& after,
                              PageToldOnce& told) {
    std::string_view widget = widget_of(after.screen);
    bool moved = !widget.empty() && !before.screen.empty() && widget != widget_of(before.screen);
    if (widget == "Menu") return menu_hints(before, after, moved, told);
    if (widget == "Graph") return moved ? reset_of(before, after) : "";
    std::string said = announcement(before, after);
    // A screen reader in focus mode reads the toolbar's name alone, not
    // the sentences in it: the instruction's text is said here too.
    std::string body = instruction_text(before, after);
    if (!body.empty()) (said += ". ") += body;
    // "Instruction, 11 lines; ..." after the toolbar has said "Instruction".
    std::string_view name = after.screen, text = said;
    if (moved && text.substr(0, name.size()) == name) {
        size_t rest = text.find_first_not_of(",: ", name.size());
        return std::string(rest == std::string_view::npos ? std::string_view() : text.substr(rest));
    }
    return said;
}

}  // namespace nascora
