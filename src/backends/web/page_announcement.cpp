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

}  // namespace

std::string page_announcement(const ScreenReading& before, const ScreenReading& after) {
    std::string_view widget = widget_of(after.screen);
    bool moved = !widget.empty() && !before.screen.empty() && widget != widget_of(before.screen);
    if (widget == "Menu" || widget == "Graph") return moved ? reset_of(before, after) : "";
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
