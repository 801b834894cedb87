// SPDX-License-Identifier: MIT
// The menu's key loop: moves of the selection, changes of the values, beeps
// and silences, and the three commands.
#include <gtest/gtest.h>

#include <string>

#include "common/main_screen.h"
#include "menu/menu.h"
#include "menu/menu_run.h"
#include "platform/graphics.h"
#include "platform/platform.h"

namespace nascora {
namespace {

using testing::highlighted_rows;
using testing::run_hub;
using testing::shows_value;

// The keys that select a row from the start, row 1.
std::string keys_to(int row) {
    // The blank rows 2, 5, 8 and 10 are missing because the selection skips them. `row` must be
    // one of those listed, or the search runs past the end.
    const int selectable[] = {1, 3, 4, 6, 7, 9, 11};
    int downs = 0;
    while (selectable[downs] != row) ++downs;
    // Row 6 has index 3 and gives "Down*3 ". The blank at the end lets the caller add the next key
    // directly; row 1 needs no keys.
    return downs == 0 ? "" : "Down*" + std::to_string(downs) + " ";
}

TEST(MenuKeys, MovesOverTheSevenSelectableRows) {
    // Six keys from each of the seven rows make 42 moves. Up from row 1 and Down from row 11 wrap
    // around, while the other four keys go straight to the first or last row.
    struct Move {
        int from;
        const char* key;
        int to;
    } moves[] = {
        {1, "Up", 11},    {1, "Down", 3},  {1, "PgUp", 1},  {1, "Home", 1},  {1, "PgDn", 11},
        {1, "End", 11},   {3, "Up", 1},    {3, "Down", 4},  {3, "PgUp", 1},  {3, "Home", 1},
        {3, "PgDn", 11},  {3, "End", 11},  {4, "Up", 3},    {4, "Down", 6},  {4, "PgUp", 1},
        {4, "Home", 1},   {4, "PgDn", 11}, {4, "End", 11},  {6, "Up", 4},    {6, "Down", 7},
        {6, "PgUp", 1},   {6, "Home", 1},  {6, "PgDn", 11}, {6, "End", 11},  {7, "Up", 6},
        {7, "Down", 9},   {7, "PgUp", 1},  {7, "Home", 1},  {7, "PgDn", 11}, {7, "End", 11},
        {9, "Up", 7},     {9, "Down", 11}, {9, "PgUp", 1},  {9, "Home", 1},  {9, "PgDn", 11},
        {9, "End", 11},   {11, "Up", 9},   {11, "Down", 1}, {11, "PgUp", 1}, {11, "Home", 1},
        {11, "PgDn", 11}, {11, "End", 11},
    };
    for (const Move& m : moves) {
        std::string script = keys_to(m.from) + m.key;
        testing::Run run = run_hub(script).run;
        ASSERT_GE(run.waits.size(), 2u) << script;
        // The last but one wait shows the menu before the key under test, which proves that the
        // move began on the intended row.
        EXPECT_EQ(highlighted_rows(run.waits[run.waits.size() - 2]), std::vector<int>{m.from})
            << script;
        EXPECT_EQ(highlighted_rows(run.waits.back()), std::vector<int>{m.to}) << script;
        // A key that leaves the selection where it is, such as Home on row 1, must be silent too.
        EXPECT_EQ(run.beeps(), 0) << script;
    }
}

TEST(MenuKeys, ARowTheSelectionLeavesLooksAsDrawnFirst) {
    testing::Run start = run_hub("").run;
    const char* round_trips[] = {"Down*7", "Up*7", "Down*3 Up*3", "End PgUp", "Home"};
    // Each script ends on row 1 again. Seven Downs or Ups go once round all the rows, so every row
    // is highlighted and then drawn plain before the comparison.
    for (const char* script : round_trips) {
        testing::Run run = run_hub(script).run;
        EXPECT_EQ(testing::differing_pixels(run.waits.back(), start.waits[0]), 0) << script;
    }
}

TEST(MenuKeys, LeftAndRightChangeTheValueAndWrapAround) {
    struct Change {
        const char* script;
        int16_t* value;
        // Values are indices from 0, so the text shown is one ahead for days: 30 appears as 31.
        // Twelve Rights on a month or 31 Lefts on a day come back to 0.
        int16_t expected;
        int row;
        const char* shown;
    } changes[] = {
        {"Down Right", &month_h, 1, 3, "February"},
        {"Down Left", &month_h, 11, 3, "December"},
        {"Down Left Right", &month_h, 0, 3, "January"},
        {"Down*2 Left", &day_h, 30, 4, "31"},
        {"Down*2 Left Right", &day_h, 0, 4, "1"},
        {"Down*2 Right*30", &day_h, 30, 4, "31"},
        {"Down*3 Right*12", &month_w, 0, 6, "January"},
        {"Down*3 Left", &month_w, 11, 6, "December"},
        {"Down*4 Right*9", &day_w, 9, 7, "10"},
        {"Down*4 Left*31", &day_w, 0, 7, "1"},
    };
    for (const Change& c : changes) {
        testing::Run run = run_hub(c.script).run;
        EXPECT_EQ(*c.value, c.expected) << c.script;
        const Page& shown = run.waits.back();
        EXPECT_TRUE(shows_value(shown, c.row, c.shown, LIGHTRED)) << c.script;
        int y = testing::menu_row_y(c.row);
        // This point is two columns right of the divider and in the bar's top row, away from the
        // letters, so it shows the bar's own colour.
        EXPECT_EQ(shown.at(366, y - 7), LIGHTGREEN) << c.script << ": the value bar";
        // Drawing the value again fills the bar beside the divider and must not paint over it.
        EXPECT_EQ(shown.at(364, y), BROWN) << c.script << ": the divider stays";
        EXPECT_EQ(highlighted_rows(shown), std::vector<int>{c.row}) << c.script;
        EXPECT_EQ(run.beeps(), 0) << c.script;
    }
}

TEST(MenuKeys, TheValueShownFollowsTheRowOnceTheSelectionMovesOn) {
    // February 31 can be set: the menu passes the indices on unchanged.
    testing::Run run = run_hub("Down Right Down Left Down").run;
    const Page& shown = run.waits.back();
    EXPECT_TRUE(shows_value(shown, 3, "February", WHITE));
    EXPECT_TRUE(shows_value(shown, 4, "31", WHITE));
    // Row 4 is no longer selected after the last Down, so its bar must be back to dark gray.
    EXPECT_EQ(shown.at(366, testing::menu_row_y(4)), DARKGRAY) << "drawn plain again";
}

TEST(MenuKeys, RefusedKeysBeepAndOthersAreIgnoredSilently) {
    struct Case {
        const char* script;  // the last key is the one judged
        int beeps;
    } cases[] = {
        {"Esc", 1},        {"F1", 1},        {"Ins", 1},        {"Del", 1},
        {"F12", 1},        {"Left", 1},      {"Right", 1},      {"Down*5 Left", 1},
        {"PgDn Right", 1}, {"a", 0},         {"5", 0},          {"Space", 0},
        {"Tab", 0},        {"Backspace", 0}, {"Down Enter", 0}, {"Down*4 Enter", 0},
    };
    for (const Case& c : cases) {
        testing::HubRun hub = run_hub(c.script);
        const testing::Run& run = hub.run;
        ASSERT_GE(run.waits.size(), 2u) << c.script;
        // Wait n is answered by key n, counted from 0, so the last key belongs to the last but one
        // wait and the last wait shows its effect.
        int judged = static_cast<int>(run.waits.size()) - 2;
        EXPECT_EQ(run.beeps_after_wait(judged), c.beeps) << c.script;
        // The picture before the key and the one after it must be equal, whether the key beeps or
        // not.
        EXPECT_EQ(testing::differing_pixels(run.waits[judged], run.waits.back()), 0)
            << c.script << " changes nothing";
        EXPECT_FALSE(hub.left_for.has_value()) << c.script << " stays in the menu";
        EXPECT_EQ(month_h | day_h | month_w | day_w, 0) << c.script;
    }
}

TEST(MenuKeys, EnterStartsTheCommandOfItsRow) {
    struct Case {
        const char* script;
        Screen next;
    } cases[] = {
        {"Enter", Screen::instruction},       {"Down*5 Enter", Screen::prediction},
        {"End Up Enter", Screen::prediction}, {"PgDn Enter", Screen::end_screen},
        {"Up Enter", Screen::end_screen},
    };
    for (const Case& c : cases) {
        // Calls `select` directly so that its result can be checked; with `run_hub` the program
        // would go on to the screen chosen.
        testing::Run run = testing::run_with(c.script, [&] {
            main_screen();
            main_menu();
            EXPECT_EQ(select(MenuEntry::fresh), c.next) << c.script;
        });
        // If the keys ran out inside `select`, the check in the lambda would never be reached, so
        // this makes sure that it returned.
        EXPECT_FALSE(run.out_of_keys) << c.script;
    }
}

TEST(MenuKeys, MakePictureLeavesWithTheValuesChosen) {
    // Row 3 goes 0 to 2, row 4 wraps from 0 to 30, row 6 goes 0 to 1, and row 7 wraps to 30 and on
    // to 29. The last Down reaches row 9 for Enter.
    testing::HubRun hub = run_hub("Down Right*2 Down Left Down Right Down Left*2 Down Enter");
    ASSERT_EQ(hub.left_for, Screen::prediction);
    EXPECT_EQ(month_h, 2);
    EXPECT_EQ(day_h, 30);
    EXPECT_EQ(month_w, 1);
    EXPECT_EQ(day_w, 29);
}

TEST(MenuKeys, AFreshStartShowsAndPassesFourZeros) {
    testing::Run run = testing::run_with("Down*5 Enter", [] {
        month_h = 3, day_h = 4, month_w = 5, day_w = 6;  // left from an earlier visit
        main_screen();
        main_menu();
        EXPECT_EQ(select(MenuEntry::fresh), Screen::prediction);
    });
    EXPECT_EQ(month_h | day_h | month_w | day_w, 0);
    EXPECT_TRUE(shows_value(run.waits[0], 3, "January", WHITE));
    EXPECT_EQ(highlighted_rows(run.waits[0]), std::vector<int>{1});
}

TEST(MenuKeys, KeysTypedAheadAreDropped) {
    // The group arrives while the menu redraws after the first Down.
    testing::Run run = run_hub("Down { Down Down Right }").run;
    // One wait before the first Down and one after its redraw: a key kept from the group would
    // have added another.
    ASSERT_EQ(run.waits.size(), 2u);
    // Had the two typed Downs counted, the selection would be on row 6.
    EXPECT_EQ(highlighted_rows(run.waits.back()), std::vector<int>{3});
    EXPECT_EQ(month_h, 0);
}

}  // namespace
}  // namespace nascora
