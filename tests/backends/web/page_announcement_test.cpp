// SPDX-License-Identifier: MIT
// What the page's live region says beside the widgets, for the keys of a
// session: only what the widget taking the focus does not say.
#include "backends/web/page_announcement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"

namespace nascora {
namespace {

TEST(PageAnnouncement, SaysWhatTheWidgetsLeaveOut) {
    std::vector<ScreenReading> seen;
    // The wife's month to February, the instruction window, the graph and
    // back, the end.
    testing::run_program_with(
        "Space Down Down Down Right Up Up Up Enter Space Up Up Enter Right Esc End Enter",
        [&](int) { seen.push_back(read_screen()); });
    const std::vector<std::string> expected = {
        "Title: ESC aborts or press Any key to continue...",  // the first screen: no focus moved
        // Space: the menu's listbox says itself, the status line after it
        "Use menu to Change data.",
        // Down Down: the selection moving, then how a birthday changes,
        // once
        "Left or Right changes it.", "",
        "",  // Down
        "",  // Right: the new option
        "", "",
        "",  // Up
        // Enter: after the dialog's name, its text
        "11 lines; any key returns. This program gives You a chance to define sex of future "
        "baby. For defining You should know husband's and wife's birthdays. WORKING with menu: "
        "Set in menu husband's and wife's birthdays (month and day). For setting use arrow "
        "keys. Then put cursor on the line MAKE PICTURE and press RETURN. At the screen You "
        "will see graph of sex of the baby. For defining sex of future baby You should move "
        "cursor to the RIGHT or to the LEFT. At the right window of the screen You may see the "
        "date of possible conception. WARNING: For getting right result avoid borders of the "
        "graph ! ( Use '+' or '-' 5 days from border ). FOR WIFE: You should yourselves take "
        "into consideration change of Your cycle !",
        "Use menu to change data.",  // Space: back to the listbox, the status line the window left
        "",
        "",  // Up to MAKE PICTURE
        "",  // Enter: the slider says itself
        "",  // Right: its new value
        "both birthdays back to 1 January. Use menu to Change data.",  // Esc: a fresh menu
        "",                                                            // End
        "Nascora team 2026 Good luck ! Nascora, made in 2026 by the Nascora team. "
        "Thank You for using it ! Press Any key to Return to DOS.",  // Enter
    };
    ASSERT_EQ(seen.size(), expected.size());
    ScreenReading before;
    PageToldOnce told;
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(page_announcement(before, seen[i], told), expected[i]) << "wait " << i;
        before = seen[i];
    }
}

}  // namespace
}  // namespace nascora
