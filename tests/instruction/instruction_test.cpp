// SPDX-License-Identifier: MIT
// The instruction window: its picture and text, closing on any key with the
// area put back pixel for pixel, the values kept, and a window whose saved
// image cannot be had.
#include <gtest/gtest.h>

#include <string>

#include "instruction/instruction_text.h"
#include "menu/menu_run.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "support/pixels.h"

namespace nascora {
namespace {

using testing::all_color;
using testing::bounds_in;
using testing::Box;
using testing::differing_above_status;
using testing::highlighted_rows;
using testing::run_hub;
using testing::same_status;

// Sets values and comes back to row 1 (waits 0 to 5), then opens the window
// (wait 6).
constexpr const char* kOpen = "Down Right*3 Up Enter";
// A wait's index is the number of keys taken before it: Down, three Rights and Up make five, so
// wait 5 shows the menu back on row 1, and Enter leads to wait 6.
constexpr int kBeforeWindow = 5;
constexpr int kWindow = 6;
// The wait after the one key that closes the window, so the scripts below put exactly one key
// between the window and this wait.
constexpr int kClosed = 7;

// Three rows hold two entries each: a heading and a longer text whose leading blanks step over it.
// On row 16 the heading has 19 characters and the text after it starts with 19 blanks; on row 23
// it is 8 characters against 10 blanks.
TEST(InstructionText, RowsAsWrittenEveryBlankCounting) {
    struct Expected {
        int row;
        size_t length;
        size_t leading_blanks;
        bool trailing_blank;
    } expected[kInstructionLines] = {
        {14, 61, 0, false}, {15, 61, 0, false}, {16, 19, 0, true},  {16, 62, 19, true},
        {17, 62, 0, true},  {18, 62, 0, true},  {19, 62, 0, true},  {20, 62, 0, true},
        {21, 62, 0, true},  {22, 21, 0, false}, {23, 8, 0, false},  {23, 62, 10, true},
        {24, 61, 0, false}, {25, 9, 0, false},  {25, 62, 11, true}, {26, 22, 0, false},
    };
    for (int i = 0; i < kInstructionLines; ++i) {
        std::string text = instruction_lines[i].text;
        EXPECT_EQ(instruction_lines[i].row, expected[i].row) << i;
        EXPECT_EQ(text.size(), expected[i].length) << text;
        EXPECT_EQ(text.find_first_not_of(' '), expected[i].leading_blanks) << text;
        EXPECT_EQ(text.back() == ' ', expected[i].trailing_blank) << text;
        bool heading = i == 2 || i == 10 || i == 13;
        EXPECT_EQ(instruction_lines[i].color, heading ? RED : BLACK) << text;
    }
    // Adding 19 skips the leading blanks checked above, which leaves the visible words and the
    // blank at their end.
    EXPECT_STREQ(instruction_lines[3].text + 19, "Set in menu husband's and wife's birthdays ");
    EXPECT_STREQ(instruction_lines[12].text,
                 "graph !     ( Use  '+'  or  '-'  5   days    from   border ).");
}

TEST(Instruction, AFramedCyanWindowOverTheMenu) {
    Page status = testing::status_line("Press Any key to Return to menu.");
    testing::Run run = run_hub("Enter").run;
    ASSERT_EQ(run.waits.size(), 2u);
    const Page& menu = run.waits[0];
    const Page& window = run.waits[1];
    // The window covers (60, 89) to (579, 219); nothing else changes but
    // the status line.
    Page outside = window;
    // Puts the menu's pixels over the window's rectangle in the copy, so any difference left in
    // the next check lies outside the window.
    for (int y = 89; y <= 219; ++y)
        for (int x = 60; x <= 579; ++x) outside.pixels[y * kScreenWidth + x] = menu.at(x, y);
    EXPECT_EQ(differing_above_status(outside, menu), 0);
    EXPECT_TRUE(same_status(window, status));
    // The black frame, three pixels across around (61, 90) to (578, 218).
    EXPECT_TRUE(all_color(window, {60, 89, 579, 91}, BLACK));
    EXPECT_TRUE(all_color(window, {60, 217, 579, 219}, BLACK));
    EXPECT_TRUE(all_color(window, {60, 89, 62, 219}, BLACK));
    EXPECT_TRUE(all_color(window, {577, 89, 579, 219}, BLACK));
    Box inside{63, 92, 576, 216};
    int cyan = testing::count_color(window, inside, CYAN);
    int red = testing::count_color(window, inside, RED);
    int black = testing::count_color(window, inside, BLACK);
    // The box bounds are inclusive, hence the + 1: 514 columns by 125 rows give 64250 pixels. A
    // pixel of a fourth colour would leave the sum short.
    EXPECT_EQ(cyan + red + black, (576 - 63 + 1) * (216 - 92 + 1)) << "cyan, red and black only";
    // Rows y = 100 to 208, the longest ending at x = 570.
    Box text = bounds_in(window, inside, BLACK);
    // The longest rows have 62 characters of 8 pixels, so from x = 75 they can reach 75 + 496 - 1
    // = 570, the limit on the next line.
    EXPECT_EQ(text.left, 75);
    EXPECT_LE(text.right, 570);
    EXPECT_GE(text.top, 108);
    EXPECT_LE(text.bottom, 212);
    Box headings = bounds_in(window, inside, RED);
    EXPECT_GE(headings.top, 96);
    EXPECT_LE(headings.bottom, 204);
}

TEST(Instruction, TheOverprintedHeadingsStayReadable) {
    testing::Run run = run_hub("Enter").run;
    const Page& window = run.waits[1];
    struct Heading {
        const char* text;
        // A cell is 8 pixels wide, so the 19 characters of the second heading span x = 75 to 226.
        Box box;  // its letters' cells
    } headings[] = {
        {"INSTRUCTION and its underline", {275, 96, 362, 104}},
        {"WORKING with menu: ", {75, 124, 75 + 19 * 8 - 1, 131}},
        {"WARNING:", {75, 180, 75 + 8 * 8 - 1, 187}},
        {"FOR WIFE:", {75, 196, 75 + 9 * 8 - 1, 203}},
    };
    for (const Heading& h : headings) {
        // The black text on the same row begins with blanks, and these must leave the red letters
        // as they are. One black pixel in the cells would mean the two texts overlap.
        EXPECT_EQ(testing::count_color(window, h.box, BLACK), 0) << h.text << " not overprinted";
        EXPECT_GT(testing::count_color(window, h.box, RED), 0) << h.text;
    }
    // The underline lies one pixel below the heading's letters.
    EXPECT_TRUE(all_color(window, {276, 104, 361, 104}, RED));
}

TEST(Instruction, AnyKeyClosesItAndPutsTheAreaBack) {
    Page status = testing::status_line("Use menu to change data.");
    // An extended key closes the window with its 0; its scan code then
    // reaches the menu as a character and is ignored without a beep.
    const char* keys[] = {"x", "Enter", "Esc", "Space", "F1", "Up", "Right", "PgDn", "Del"};
    for (const char* key : keys) {
        // Six keys open the window, then come the key under test and a Down: eight keys, so nine
        // waits. An extended key gives nine as well, because its scan code is taken without a wait
        // of its own.
        std::string script = std::string(kOpen) + " " + key + " Down";
        // Both start at the value the checks below reject, so a callback that never reaches its
        // wait fails the test.
        size_t blocks_open = 0, blocks_closed = 1;
        testing::Run run = run_hub(script, [&](int wait) {
                               // The one live block while the window is shown is the saved image
                               // of the area under it; by the next wait it must have been freed.
                               if (wait == kWindow) blocks_open = heap().live_blocks();
                               if (wait != kClosed) return;
                               blocks_closed = heap().live_blocks();
                               // No half of an extended key may be left over here, or the Down
                               // that follows would not be the next thing the menu reads.
                               EXPECT_EQ(pending_scan_code(), -1) << key;
                               EXPECT_EQ(framebuffer().state().justify_h, LEFT_TEXT) << key;
                               EXPECT_EQ(framebuffer().state().justify_v, CENTER_TEXT) << key;
                           }).run;
        ASSERT_EQ(run.waits.size(), 9u) << key;
        EXPECT_EQ(differing_above_status(run.waits[kClosed], run.waits[kBeforeWindow]), 0) << key;
        EXPECT_TRUE(same_status(run.waits[kClosed], status)) << key;
        EXPECT_EQ(run.beeps_after_wait(kWindow), 0) << key;
        EXPECT_EQ(blocks_open, 1u) << key;
        EXPECT_EQ(blocks_closed, 0u) << key;
        // The Down after closing moves from row 1 to row 3, the next row that can be selected.
        EXPECT_EQ(highlighted_rows(run.waits[kClosed + 1]), std::vector<int>{3})
            << key << ": the next key acts normally";
    }
}

TEST(Instruction, AKeyTypedBeforeTheWindowIsCompleteClosesItAtOnce) {
    // The group in braces is typed ahead, so x is already there when the window looks for a key.
    // The two waits are the menu before Enter and the menu after the window has closed.
    testing::Run run = run_hub("Enter { x }").run;
    ASSERT_EQ(run.waits.size(), 2u) << "no wait with the window shown";
    EXPECT_EQ(differing_above_status(run.waits[0], run.waits[1]), 0);
}

TEST(Instruction, TheValuesChosenBeforeTheWindowSurviveIt) {
    // After x closes the window, Down goes to row 3, Right raises the month, and four Downs pass
    // rows 4, 6 and 7 to reach row 9, where Enter leaves for the picture.
    testing::HubRun hub = run_hub(std::string(kOpen) + " x Down Right Down*4 Enter");
    ASSERT_EQ(hub.left_for, Screen::prediction);
    EXPECT_EQ(month_h, 4) << "Right counted on from April";
    // The OR is zero only if all three values are zero, so one check covers them.
    EXPECT_EQ(day_h | month_w | day_w, 0);
    const testing::Run& run = hub.run;
    // Two keys after closing, Down and Right, row 3 is still selected, which is why May is
    // expected in light red.
    EXPECT_TRUE(testing::shows_value(run.waits[kClosed + 2], 3, "May", LIGHTRED));
}

TEST(Instruction, WithoutASavedImageTheMenuIsDrawnAgainAsItWas) {
    // A history that leaves every birthday row changed and every command
    // row drawn plain again, then the window.
    const std::string script =
        "Down Right*3 Down Left Down Right*2 Down Left Down Down Down Home Enter x Down Right";
    // Fifteen keys come before Enter, so wait 15 shows the menu after Home and wait 16 the window.
    // The whole script has 19 keys and so 20 waits.
    const int window = 16;
    testing::Run saved = run_hub(script).run;
    size_t live = 1, live_in_window = 1;
    testing::Run unsaved = run_hub(script, [&](int wait) {
                               // The failure is armed at the last wait before Enter, so it hits
                               // the allocation for the window's saved image.
                               if (wait == window - 1) heap().fail_next();
                               if (wait == window) live_in_window = heap().live_blocks();
                               if (wait == window + 1) live = heap().live_blocks();
                           }).run;
    // Both counts must hold before the loop below indexes the two runs side by side.
    ASSERT_EQ(saved.waits.size(), unsaved.waits.size());
    ASSERT_EQ(unsaved.waits.size(), 20u);
    EXPECT_EQ(highlighted_rows(saved.waits[window - 1]), std::vector<int>{1});
    // Starts at the window itself: it must look the same with or without a saved image, and so
    // must the menu after it and the two key presses that follow.
    for (int wait = window; wait < 20; ++wait)
        EXPECT_EQ(testing::differing_pixels(saved.waits[wait], unsaved.waits[wait]), 0)
            << "wait " << wait;
    // With the image saved this count would be 1, as in the closing test above, so 0 shows that
    // the failure really took place.
    EXPECT_EQ(live_in_window, 0u) << "the allocation failed";
    EXPECT_EQ(live, 0u);
    EXPECT_EQ(month_h, 4) << "Right after the window counted on from April";
    EXPECT_EQ(day_h, 30);
    EXPECT_EQ(month_w, 2);
    EXPECT_EQ(day_w, 30);
}

}  // namespace
}  // namespace nascora
