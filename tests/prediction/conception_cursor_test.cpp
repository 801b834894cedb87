// SPDX-License-Identifier: MIT
// The conception-date cursor: a yellow line over one column, walked round
// columns 137 to 501 with Left and Right; every column it leaves shows the
// graph again, and the readout follows it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/shared.h"
#include "graph_picture.h"
#include "platform/platform.h"
#include "prediction/date_readout.h"
#include "prediction/prediction.h"
#include "support/program_run.h"

namespace nascora {
namespace {

using testing::cursor_column;
using testing::kCursorBottom;
using testing::kCursorTop;
using testing::kDateBox;
using testing::kSexBox;

struct Birthdays {
    int16_t month_h, day_h, month_w, day_w;
};

// The graph screen drawn on page 1, as the program draws it, then the
// cursor run with the script; what the page looked like before the cursor
// and after it left.
struct CursorRun {
    Page graph;
    testing::Run run;
    Screen next = Screen::title;
    size_t blocks_after = 99;
    int visual_after = -1;
    Page after;
};

std::unique_ptr<CursorRun> run_cursor(const std::string& script, Birthdays b = {0, 0, 0, 0},
                                      const std::function<void(int)>& at_wait = {}) {
    auto r = std::make_unique<CursorRun>();
    r->run = testing::run_with(
        script,
        [&] {
            setactivepage(1);
            setvisualpage(1);
            month_h = b.month_h;
            day_h = b.day_h;
            month_w = b.month_w;
            day_w = b.day_w;
            calc_days(month_h, month_w, day_h, day_w);
            r->graph = framebuffer().page(1);
            r->next = move_cursor();
            r->blocks_after = heap().live_blocks();
            r->visual_after = framebuffer().visual_page();
            r->after = framebuffer().page(1);
        },
        at_wait);
    return r;
}

testing::Reference readout_of(int16_t x_days) {
    CalendarDate date = date_of(x_days);
    Prediction p = predict(year_h[x_days], year_w[x_days]);
    return testing::expected_readout(month_str[date.i - 1], day_str[date.yearday - 1], p.sex,
                                     std::to_string(p.percent));
}

// At wait `index` the cursor stands on `column` (or, with -1, on none and
// the graph shows the day of `day`), the readout names day column - 136,
// and every other pixel is the graph's.
void expect_cursor_at(const CursorRun& r, size_t index, int column, int day = 0) {
    ASSERT_LT(index, r.run.waits.size());
    const Page& page = r.run.waits[index];
    EXPECT_EQ(cursor_column(page), column) << "wait " << index;
    if (column > 0) day = column - 136;
    EXPECT_TRUE(testing::readout_shows(page, readout_of(day))) << "wait " << index;
    std::vector<testing::Box> changed = {kDateBox, kSexBox};
    if (column > 0) changed.push_back({column, kCursorTop, column, kCursorBottom});
    EXPECT_EQ(testing::differences_outside(page, r.graph, changed), 0) << "wait " << index;
}

TEST(ConceptionCursor, StartsOnTheFirstColumnWithFirstJanuary) {
    auto r = run_cursor("");
    expect_cursor_at(*r, 0, 137);
    EXPECT_TRUE(testing::readout_shows(r->run.waits[0],
                                       testing::expected_readout("January", "1", "GIRL", "99")));
}

TEST(ConceptionCursor, EveryColumnItLeavesShowsTheGraphAgain) {
    auto r = run_cursor("Right*3 Left*5 Right Left*3", {2, 14, 7, 3});
    const int columns[] = {137, 138, 139, 140, 139, 138, 137, 501, 500, 501, 500, 499, 498};
    for (size_t i = 0; i < std::size(columns); ++i) expect_cursor_at(*r, i, columns[i]);
}

TEST(ConceptionCursor, LeftOnTheFirstColumnShowsThirtyFirstDecember) {
    auto r = run_cursor("Left Right");
    expect_cursor_at(*r, 1, 501);
    EXPECT_TRUE(testing::readout_shows(r->run.waits[1],
                                       testing::expected_readout("December", "31", "GIRL", "50")));
    expect_cursor_at(*r, 2, 137);
}

// A whole round either way comes back to the start, through every column.
TEST(ConceptionCursor, A365StepRoundEitherWay) {
    for (int direction : {1, -1}) {
        auto r = run_cursor(direction > 0 ? "Right*365" : "Left*365", {5, 20, 10, 2});
        ASSERT_EQ(r->run.waits.size(), 366u);
        for (int k = 0; k <= 365; ++k) {
            int column = 137 + ((direction * k) % 365 + 365) % 365;
            expect_cursor_at(*r, k, column);
        }
        EXPECT_EQ(testing::differing_pixels(r->run.waits[0], r->run.waits[365]), 0);
    }
}

// Ordinary keys pass in silence; extended keys other than Left and Right
// beep; none changes the picture.
TEST(ConceptionCursor, RefusedKeysBeepOrStaySilent) {
    struct Case {
        const char* key;
        int beeps;
    };
    const Case cases[] = {{"Enter", 0}, {"Space", 0}, {"a", 0},    {"7", 0},   {"Tab", 0},
                          {"Up", 1},    {"Down", 1},  {"Home", 1}, {"End", 1}, {"PgUp", 1},
                          {"PgDn", 1},  {"F1", 1},    {"F12", 1},  {"Ins", 1}, {"Del", 1}};
    std::string script;
    for (const Case& c : cases) script += std::string(c.key) + " ";
    auto r = run_cursor(script);
    ASSERT_EQ(r->run.waits.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(r->run.beeps_after_wait(static_cast<int>(i)), cases[i].beeps) << cases[i].key;
        EXPECT_EQ(testing::differing_pixels(r->run.waits[i + 1], r->run.waits[0]), 0)
            << cases[i].key;
    }
    EXPECT_EQ(r->run.events.back(), "wait 015");
}

// Keys that arrive while a step is drawn, or while a refused key beeps, are
// dropped: each step acts on one key typed after it.
TEST(ConceptionCursor, KeysTypedAheadDuringAStepAreFlushed) {
    auto r = run_cursor("Right { Right Right } Right { Left Left Left } Up { Right Right } Left");
    const int columns[] = {137, 138, 139, 139, 138};
    ASSERT_EQ(r->run.waits.size(), std::size(columns));
    for (size_t i = 0; i < std::size(columns); ++i) expect_cursor_at(*r, i, columns[i]);
    EXPECT_EQ(r->run.beeps(), 1);
}

// ESC paints the working area light gray, shows page 0, releases the column
// image and hands over to the main screen; the status line stays.
TEST(ConceptionCursor, EscClearsTheWorkingAreaAndLeavesForTheMainScreen) {
    for (const char* script : {"Esc", "Right*3 Esc", "Left Esc"}) {
        auto r = run_cursor(script, {1, 30, 0, 0});
        EXPECT_EQ(r->next, Screen::main_screen) << script;
        EXPECT_EQ(r->visual_after, 0) << script;
        EXPECT_EQ(r->blocks_after, 0u) << script;
        EXPECT_TRUE(testing::all_color(r->after, {3, 30, 638, 279}, LIGHTGRAY)) << script;
        EXPECT_EQ(testing::differences_outside(r->after, r->graph, {{3, 30, 638, 279}}), 0)
            << script;
        EXPECT_FALSE(r->run.out_of_keys);
    }
}

// One heap block at a time, the one of the column under the cursor.
TEST(ConceptionCursor, HoldsOneColumnImageAtATime) {
    std::vector<size_t> blocks;
    auto r = run_cursor("Right Left Left Up", {0, 0, 0, 0},
                        [&](int) { blocks.push_back(heap().live_blocks()); });
    EXPECT_EQ(blocks, (std::vector<size_t>{1, 1, 1, 1, 1}));
}

// Without a block for the column image the step draws no cursor line, so
// there is nothing to save or put back: the graph stays whole and the
// readout still names the day. The next step, with a block, draws the
// cursor again.
TEST(ConceptionCursor, AColumnWithoutImageBlockKeepsTheGraphWhole) {
    std::vector<size_t> blocks;
    auto r = run_cursor("Right Right Right Left Right Right Esc", {3, 9, 0, 10}, [&](int wait) {
        blocks.push_back(heap().live_blocks());
        if (wait == 2) heap().fail_next(3);  // the steps to columns 140, 139 and 140
    });
    expect_cursor_at(*r, 0, 137);
    expect_cursor_at(*r, 1, 138);
    expect_cursor_at(*r, 2, 139);
    expect_cursor_at(*r, 3, -1, 4);
    expect_cursor_at(*r, 4, -1, 3);
    expect_cursor_at(*r, 5, -1, 4);
    expect_cursor_at(*r, 6, 141);
    EXPECT_EQ(blocks, (std::vector<size_t>{1, 1, 1, 0, 0, 0, 1}));
    EXPECT_EQ(r->run.beeps(), 0);
    EXPECT_EQ(r->next, Screen::main_screen);
    EXPECT_EQ(r->blocks_after, 0u);
}

TEST(ConceptionCursor, EscOnAColumnWithoutImageBlock) {
    auto r = run_cursor("Right Esc", {0, 0, 0, 0}, [](int wait) {
        if (wait == 0) heap().fail_next();
    });
    expect_cursor_at(*r, 1, -1, 2);
    EXPECT_EQ(r->next, Screen::main_screen);
    EXPECT_EQ(r->blocks_after, 0u);
    EXPECT_TRUE(testing::all_color(r->after, {3, 30, 638, 279}, LIGHTGRAY));
}

// A second picture, drawn over what the first one and its cursor left,
// equals the same picture drawn on a fresh page.
TEST(ConceptionCursor, ASecondPictureLeavesNoTraceOfTheFirst) {
    auto fresh = run_cursor("", {6, 3, 9, 27});
    Page second;
    testing::run_with("Right*40 Esc", [&] {
        setactivepage(1);
        setvisualpage(1);
        month_h = 11, day_h = 30, month_w = 0, day_w = 0;
        calc_days(month_h, month_w, day_h, day_w);
        move_cursor();
        month_h = 6, day_h = 3, month_w = 9, day_w = 27;
        calc_days(month_h, month_w, day_h, day_w);
        second = framebuffer().page(1);
    });
    EXPECT_EQ(testing::differing_pixels(second, fresh->graph), 0);
}

}  // namespace
}  // namespace nascora
