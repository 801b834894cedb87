// What the page's live region says after a key, beside what the screen
// reader reads of the widget that has the focus.
#include "backends/web/page_announcement.h"

namespace nascora {

namespace {

// The page's widget of a screen: the menu's, the graph's, or the dialog of
// every other screen; "" between screens.
std::string widget_of(const std::string& screen) {
    if (screen.empty() || screen == "Menu" || screen == "Graph") return screen;
    return "Dialog";
}

}  // namespace

std::string page_announcement(const ScreenReading& before, const ScreenReading& after) {
    std::string widget = widget_of(after.screen);
    bool moved = !widget.empty() && !before.screen.empty() && widget != widget_of(before.screen);
    if (widget == "Menu" || widget == "Graph") return moved ? reset_of(before, after) : "";
    std::string said = announcement(before, after);
    // "Instruction, 11 lines; ..." after the dialog has said "Instruction".
    const std::string& name = after.screen;
    if (moved && said.compare(0, name.size(), name) == 0) {
        size_t rest = said.find_first_not_of(",: ", name.size());
        said.erase(0, rest == std::string::npos ? said.size() : rest);
    }
    return said;
}

}  // namespace nascora
