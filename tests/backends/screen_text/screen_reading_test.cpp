// SPDX-License-Identifier: MIT
// What a screen reader gets of every screen, checked against the screens'
// own texts, and what it is told after each key.
#include "backends/screen_text/screen_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"

namespace nascora {
namespace {

using Lines = std::vector<std::string>;

// The lines as text, the selected row marked as reading_text marks it.
Lines marked(const ScreenReading& r) {
    Lines lines;
    for (const ReadingLine& line : r.lines) lines.push_back((line.current ? "> " : "") + line.text);
    return lines;
}

// The reading at every wait for a key of a whole session.
std::vector<ScreenReading> readings(const std::string& script) {
    std::vector<ScreenReading> seen;
    testing::run_program_with(script, [&](int) { seen.push_back(read_screen()); });
    return seen;
}

const char kBanner[] = "This program gives You a chance to define sex of future baby !";

const Lines kTitle = {"Nascora ?", "ESC aborts or press Any key to continue..."};

// The menu with row `selected` (1, 3, 4, 6, 7, 9 or 11) highlighted and the
// four values shown; `status` the status line's text.
Lines menu(int selected, const char* month_h = "January", const char* day_h = "1",
           const char* month_w = "January", const char* day_w = "1",
           const char* status = "Use menu to Change data.") {
    struct Row {
        int n;
        std::string text;
    } rows[] = {
        {1, "INSTRUCTION: RETURN to make"},
        {3, std::string("HUSBAND'S BIRTHDAY (Month): ") + month_h},
        {4, std::string("HUSBAND'S BIRTHDAY (Date): ") + day_h},
        {6, std::string("WIFE'S BIRTHDAY (Month): ") + month_w},
        {7, std::string("WIFE'S BIRTHDAY (Date): ") + day_w},
        {9, "MAKE PICTURE: RETURN to make"},
        {11, "EXIT: RETURN to make"},
    };
    Lines lines = {"M E N U"};
    for (const Row& row : rows) lines.push_back((row.n == selected ? "> " : "") + row.text);
    lines.push_back(kBanner);
    lines.push_back(status);
    return lines;
}

// The instruction window's rows, each overprinted heading and the row drawn
// after it on one line; its underline says nothing.
const Lines kInstructionText = {
    "INSTRUCTION",
    "This program gives You a chance to define sex of future baby.",
    "For defining You should know husband's  and wife's birthdays.",
    "WORKING with menu: Set in menu husband's and wife's birthdays",
    "(month and day). For setting  use arrow keys. Then put cursor",
    "on the line  MAKE PICTURE and press RETURN. At the screen You",
    "will see graph of sex of the baby. For defining sex of future",
    "baby  You  should move cursor to the RIGHT or to the LEFT. At",
    "the  right  window  of the  screen  You  may  see the date of",
    "possible  conception.",
    "WARNING: For  getting  right  result  avoid  borders  of the",
    "graph !     ( Use  '+'  or  '-'  5   days    from   border ).",
    "FOR WIFE: You  should  yourselves  take  into  consideration",
    "change of Your cycle !",
};

// Over the menu: its first and last rows show above and below the window.
Lines instruction() {
    Lines lines = {"M E N U", "> INSTRUCTION: RETURN to make"};
    lines.insert(lines.end(), kInstructionText.begin(), kInstructionText.end());
    lines.insert(lines.end(),
                 {"EXIT: RETURN to make", kBanner, "Press Any key to Return to menu."});
    return lines;
}

Lines graph(const std::string& husband, const std::string& wife, const std::string& readout) {
    return {"100%",          "BOY",
            "50/50",         "GIRL",
            "100%",          "Husband: " + husband,
            "Wife: " + wife, readout,
            kBanner,         "Use LEFT or RIGHT arrows to move cursor. ESC abort."};
}

const Lines kEnd = {"Nascora team 2026",        "Good luck !",
                    "Nascora, made in 2026",    "by the Nascora team.",
                    "Thank You for using it !", "Press Any key to Return to DOS."};

void expect_screens(const std::string& script, const std::vector<Lines>& expected,
                    const std::vector<std::string>& names) {
    std::vector<ScreenReading> seen = readings(script);
    ASSERT_EQ(seen.size(), expected.size()) << script;
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(marked(seen[i]), expected[i]) << script << ", wait " << i;
        EXPECT_EQ(seen[i].screen, names[i]) << script << ", wait " << i;
    }
}

// The key scripts of the end-to-end scenarios, screen by screen.
TEST(ScreenReading, EveryScreenOfTheEndToEndScriptsReadsAsItsTexts) {
    expect_screens("Esc", {kTitle}, {"Title"});
    expect_screens("Enter Down Right Right Down Right Left",
                   {kTitle, menu(1), menu(3), menu(3, "February"), menu(3, "March"),
                    menu(4, "March"), menu(4, "March", "2"), menu(4, "March")},
                   {"Title", "Menu", "Menu", "Menu", "Menu", "Menu", "Menu", "Menu"});
    const char* after_window = "Use menu to change data.";
    expect_screens(
        "Enter Enter Space Down",
        {kTitle, menu(1), instruction(), menu(1, "January", "1", "January", "1", after_window),
         menu(3, "January", "1", "January", "1", after_window)},
        {"Title", "Menu", "Instruction", "Menu", "Menu"});
    expect_screens("Enter End Enter Space", {kTitle, menu(1), menu(11), kEnd},
                   {"Title", "Menu", "Menu", "End"});
}

// Both birthdays on 1 January, the curves of the renewal example: day 1
// GIRL 99, day 2 BOY 51, day 365 GIRL 50.
TEST(ScreenReading, TheGraphReadsItsLabelsBirthdaysAndReadout) {
    expect_screens("Enter Up Up Enter Right Left Left Esc",
                   {kTitle, menu(1), menu(11), menu(9),
                    graph("1 January", "1 January", "1 January: GIRL, 99 %"),
                    graph("1 January", "1 January", "2 January: BOY, 51 %"),
                    graph("1 January", "1 January", "1 January: GIRL, 99 %"),
                    graph("1 January", "1 January", "31 December: GIRL, 50 %"), menu(1)},
                   {"Title", "Menu", "Menu", "Menu", "Graph", "Graph", "Graph", "Graph", "Menu"});
    std::vector<ScreenReading> seen = readings(
        "Enter Down Right*4 Down Right*9 Down Right*7 "
        "Down Right*22 Down Enter");
    ASSERT_FALSE(seen.empty());
    Lines last = marked(seen.back());
    ASSERT_GE(last.size(), 7u);
    Lines birthdays(last.begin() + 5, last.begin() + 7);
    EXPECT_EQ(birthdays, (Lines{"Husband: 10 May", "Wife: 23 August"}));
}

// The instruction window put back brings every text of the menu back as
// it was, but the status line's.
TEST(ScreenReading, ClosingTheInstructionWindowBringsEveryMenuTextBack) {
    std::vector<std::vector<ShownText>> seen;
    testing::run_program_with("Enter Down Right Up Enter Space",
                              [&](int) { seen.push_back(visible_texts()); });
    ASSERT_EQ(seen.size(), 7u);
    const std::vector<ShownText>& before = seen[4];
    const std::vector<ShownText>& after = seen[6];
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const ShownText& a = before[i];
        const ShownText& b = after[i];
        if (a.text == "Use menu to Change data.") {
            EXPECT_EQ(b.text, "Use menu to change data.");
            continue;
        }
        EXPECT_EQ(b.text, a.text);
        EXPECT_EQ(b.colour, a.colour) << a.text;
        EXPECT_EQ((std::vector{b.left, b.top, b.right, b.bottom}),
                  (std::vector{a.left, a.top, a.right, a.bottom}))
            << a.text;
    }
}

// The session of the test command's valgrind run, each wait's reading
// against the one before.
TEST(Announcement, SaysWhatEachKeyOfASessionChanged) {
    std::vector<ScreenReading> seen = readings(
        "Space Down Right Right Down Left Up Up Enter Esc Up Up Enter Right*5 Left*7 Up "
        "Esc Enter F1 End Enter Space");
    const std::string window = "Instruction, 11 lines; any key returns";
    const std::string graph_entry =
        "Graph for husband 31 March, wife 1 January. 1 January: GIRL, 62 %. "
        "Use LEFT or RIGHT arrows to move cursor. ESC abort.";
    const std::vector<std::string> expected = {
        "Title: ESC aborts or press Any key to continue...",  // the start
        "Menu, INSTRUCTION selected",                         // Space: wipe, menu
        "HUSBAND'S BIRTHDAY (Month): January",                // Down
        "February",                                           // Right
        "March",                                              // Right
        "HUSBAND'S BIRTHDAY (Date): 1",                       // Down
        "31",                                                 // Left
        "HUSBAND'S BIRTHDAY (Month): March",                  // Up
        "INSTRUCTION: RETURN to make",                        // Up
        window,                                               // Enter
        "Back to the menu, INSTRUCTION selected",             // Esc closes the window
        "EXIT: RETURN to make",                               // Up
        "MAKE PICTURE: RETURN to make",                       // Up
        graph_entry,                                          // Enter
        "2 January: GIRL, 62 %",                              // Right
        "3 January: GIRL, 62 %",
        "4 January: GIRL, 62 %",
        "5 January: GIRL, 62 %",
        "6 January: GIRL, 62 %",
        "5 January: GIRL, 62 %",  // Left
        "4 January: GIRL, 62 %",
        "3 January: GIRL, 62 %",
        "2 January: GIRL, 62 %",
        "1 January: GIRL, 62 %",
        "31 December: BOY, 86 %",  // round the year
        "30 December: BOY, 86 %",
        "",  // Up: a beep, nothing to say
        "Menu, both birthdays back to 1 January, INSTRUCTION selected",  // Esc: a fresh menu
        window,                                                          // Enter
        "Back to the menu, INSTRUCTION selected",                        // F1 closes the window
        "EXIT: RETURN to make",                                          // End
        "End: Nascora team 2026 Good luck ! Nascora, made in 2026 by the Nascora team. "
        "Thank You for using it ! Press Any key to Return to DOS.",  // Enter
    };
    ASSERT_EQ(seen.size(), expected.size());
    ScreenReading before;
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(announcement(before, seen[i]), expected[i]) << "wait " << i;
        before = seen[i];
    }
}

// Keys that change nothing a listener needs say nothing; a page between
// screens (black, the maker's caption alone) says nothing either.
TEST(Announcement, NothingChangedSaysNothing) {
    std::vector<ScreenReading> seen = readings("Enter Esc x Down Enter Up Up Up Enter Up Enter");
    ASSERT_EQ(seen.size(), 12u);
    EXPECT_EQ(announcement(seen[1], seen[2]), "") << "Esc in the menu beeps";
    EXPECT_EQ(announcement(seen[2], seen[3]), "") << "a letter is ignored";
    EXPECT_EQ(announcement(seen[4], seen[5]), "") << "Enter on a birthday row";
    EXPECT_EQ(announcement(seen[9], seen[10]), "") << "Up in the graph beeps";
    EXPECT_EQ(announcement(seen[10], seen[11]), "") << "Enter in the graph is ignored";
    EXPECT_EQ(announcement(seen[11], ScreenReading{"", {{"Nascora team 2026", false}}}), "");
}

// The window's text run on, its runs of blanks evened out, only as the
// window opens; and its sentences counted.
TEST(InstructionText, TheWindowsTextRunOnAndItsSentences) {
    std::vector<ScreenReading> seen = readings("Enter Enter Space");
    ASSERT_EQ(seen.size(), 4u);
    const std::string text = instruction_text(seen[1], seen[2]);
    EXPECT_EQ(text,
              "This program gives You a chance to define sex of future baby. For defining You "
              "should know husband's and wife's birthdays. WORKING with menu: Set in menu "
              "husband's and wife's birthdays (month and day). For setting use arrow keys. Then "
              "put cursor on the line MAKE PICTURE and press RETURN. At the screen You will see "
              "graph of sex of the baby. For defining sex of future baby You should move cursor "
              "to the RIGHT or to the LEFT. At the right window of the screen You may see the "
              "date of possible conception. WARNING: For getting right result avoid borders of "
              "the graph ! ( Use '+' or '-' 5 days from border ). FOR WIFE: You should "
              "yourselves take into consideration change of Your cycle !");
    EXPECT_EQ(sentences_in(text), 11u);
    EXPECT_EQ(instruction_text(seen[2], seen[2]), "");
    EXPECT_EQ(instruction_text(seen[2], seen[3]), "");
    EXPECT_EQ(sentences_in("One. Two ! 3.5 is no end."), 3u);
}

// A fresh menu after the graph tells of the birthdays it put back, unless
// both were 1 January already.
TEST(Announcement, AFreshMenuAfterTheGraphTellsOfTheReset) {
    std::vector<ScreenReading> kept = readings("Enter Up Up Enter Esc");
    ASSERT_EQ(kept.size(), 6u);
    EXPECT_EQ(reset_of(kept[4], kept[5]), "");
    EXPECT_EQ(announcement(kept[4], kept[5]), "Menu, INSTRUCTION selected");
    // The wife's month to February, then up round to MAKE PICTURE.
    std::vector<ScreenReading> reset = readings("Enter Down Down Down Right Up*5 Enter Esc");
    ASSERT_EQ(reset.size(), 13u);
    EXPECT_EQ(reset_of(reset[11], reset[12]), "both birthdays back to 1 January");
    EXPECT_EQ(reset_of(reset[10], reset[11]), "") << "into the graph";
}

TEST(ReadingText, OneLineALineTheSelectedRowMarked) {
    ScreenReading r{"Menu", {{"M E N U", false}, {"EXIT: RETURN to make", true}}};
    EXPECT_EQ(reading_text(r), "M E N U\n> EXIT: RETURN to make\n");
    EXPECT_EQ(reading_text({}), "");
}

}  // namespace
}  // namespace nascora
