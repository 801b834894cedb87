// SPDX-License-Identifier: MIT
// The widget each screen is on the accessibility bus, from readings of
// the program's own screens, and a text walked as a screen reader walks it.
#include "backends/atspi/accessible_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/atspi/accessible_text.h"
#include "support/program_run.h"

namespace nascora {
namespace {

using Kind = AccessibleScreen::Kind;

// The widget at every wait for a key of a session, as the bridge makes it.
std::vector<AccessibleScreen> widgets(const std::string& script) {
    std::vector<AccessibleScreen> seen;
    AccessibleScreen last;
    ScreenReading read;
    testing::run_program_with(script, [&](int) {
        ScreenReading now = read_screen();
        last = accessible_screen(now, read, last);
        if (!now.screen.empty()) read = now;
        seen.push_back(last);
    });
    return seen;
}

TEST(AccessibleScreen, EachScreenIsTheWidgetThePageShows) {
    // Title, menu, a month changed, the graph, a step on it, the end.
    auto seen = widgets("Space Down Right Down Down Down Down Enter Right Esc End Enter");
    ASSERT_GE(seen.size(), 12u);
    EXPECT_EQ(seen.front().kind, Kind::text);
    EXPECT_EQ(seen.front().name, "Title");

    const AccessibleScreen& menu = seen[2];  // after Space Down
    EXPECT_EQ(menu.kind, Kind::list);
    EXPECT_EQ(menu.name, "Menu");
    ASSERT_EQ(menu.lines.size(), 7u);  // the rows only, not the heading or the status line
    ASSERT_EQ(menu.selected, 1);
    EXPECT_EQ(menu.lines[1], "HUSBAND'S BIRTHDAY (Month): January");
    EXPECT_EQ(seen[3].lines[1], "HUSBAND'S BIRTHDAY (Month): February");

    const AccessibleScreen& graph = seen[8];
    EXPECT_EQ(graph.kind, Kind::slider);
    EXPECT_EQ(graph.name, "Graph for husband 1 February, wife 1 January");
    EXPECT_EQ(graph.value, 1);
    EXPECT_EQ(graph.value_text.rfind("1 January: ", 0), 0u) << graph.value_text;
    EXPECT_EQ(seen[9].value, 2);
    EXPECT_EQ(seen[9].value_text.rfind("2 January: ", 0), 0u) << seen[9].value_text;

    EXPECT_EQ(seen.back().kind, Kind::text);
    EXPECT_EQ(seen.back().name, "End");
    EXPECT_FALSE(seen.back().lines.empty());
}

TEST(AccessibleScreen, BetweenScreensTheLastWidgetStays) {
    AccessibleScreen menu;
    menu.kind = Kind::list;
    menu.name = "Menu";
    menu.lines = {"EXIT: RETURN to make"};
    EXPECT_EQ(accessible_screen(ScreenReading{"", {{"whatever", false}}}, {}, menu), menu);
}

TEST(AccessibleScreen, TheInstructionIsItsSentencesAloneNotTheMenuBehind) {
    // The menu, the instruction over it, and a key that leaves it as it is.
    auto seen = widgets("Space Enter");
    const AccessibleScreen& instruction = seen.back();
    ASSERT_EQ(instruction.name, "Instruction");
    ASSERT_GT(instruction.lines.size(), 1u);
    for (const std::string& line : instruction.lines) {
        EXPECT_EQ(line.find("RETURN to make"), std::string::npos) << line;
        EXPECT_EQ(line.find("  "), std::string::npos) << line;
    }
    EXPECT_TRUE(instruction.lines.back().back() == '.' || instruction.lines.back().back() == '!')
        << instruction.lines.back();
    // Read again (a key the window ignores), it keeps its sentences.
    ScreenReading again{"Instruction", {{"INSTRUCTION", false}}};
    EXPECT_EQ(accessible_screen(again, again, instruction).lines, instruction.lines);
}

TEST(AccessibleScreen, DayOfYear) {
    struct Case {
        const char* date;
        int day;
    };
    for (Case c : {Case{"1 January", 1},
                   {"11 May", 131},
                   {"28 February", 59},
                   {"1 March", 60},
                   {"31 December", 365},
                   {"29 February", 0},
                   {"0 May", 0},
                   {"May", 0},
                   {"11 Mai", 0},
                   {"x1 May", 0},
                   {"", 0}})
        EXPECT_EQ(day_of_year(c.date), c.day) << c.date;
}

TEST(AccessibleText, WalksByCharacterWordAndLine) {
    using Unit = AccessibleText::Unit;
    using Range = AccessibleText::Range;
    // "Née" holds a two-byte character: offsets count characters.
    AccessibleText text({"ESC  aborts", "Née ok"});
    ASSERT_EQ(text.text(), "ESC  aborts\nNée ok");
    EXPECT_EQ(text.characters(), 18);
    struct Case {
        int offset;
        Unit unit;
        Range range;
    };
    for (Case c : {Case{0, Unit::line, {0, 12}},
                   {11, Unit::line, {0, 12}},
                   {12, Unit::line, {12, 18}},
                   {17, Unit::line, {12, 18}},
                   {2, Unit::word, {0, 5}},
                   {4, Unit::word, {0, 5}},
                   {5, Unit::word, {5, 12}},
                   {13, Unit::word, {12, 16}},
                   {14, Unit::character, {14, 15}},
                   {18, Unit::line, {18, 18}},
                   {-1, Unit::word, {18, 18}}})
        EXPECT_EQ(text.around(c.offset, c.unit), c.range) << c.offset;
    EXPECT_EQ(text.between(12, 15), "Née");
    EXPECT_EQ(text.between(16, -1), "ok");
    EXPECT_EQ(text.between(5, 2), "");
    EXPECT_EQ(text.at(13), U'é');
    EXPECT_EQ(text.at(18), U'\0');
}

}  // namespace
}  // namespace nascora
