// SPDX-License-Identifier: MIT
// The status line: a red bar with a white frame across the bottom, the text
// centred in white, and the drawing state it leaves.
#include "common/status_line.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "support/pixels.h"
#include "support/program_run.h"

namespace nascora {
namespace {

using testing::all_color;
using testing::bounds_of_color;
using testing::Box;
using testing::count_color;

// Refers to the live page, so each call sees what has been drawn since; a test that needs an
// earlier picture must copy it.
const Page& page0() {
    return framebuffer().page(0);
}

TEST(StatusLine, RedBarWithAWhiteFrameAndTheTextCentred) {
    testing::run_with("", [] {
        message("Use LEFT or RIGHT arrows to move cursor. ESC abort.");
        EXPECT_TRUE(all_color(page0(), {0, 337, 639, 337}, WHITE));
        EXPECT_TRUE(all_color(page0(), {0, 349, 639, 349}, WHITE));
        EXPECT_TRUE(all_color(page0(), {0, 337, 0, 349}, WHITE));
        EXPECT_TRUE(all_color(page0(), {639, 337, 639, 349}, WHITE));
        EXPECT_TRUE(all_color(page0(), {1, 338, 638, 339}, RED)) << "two red rows above the text";
        EXPECT_TRUE(all_color(page0(), {1, 348, 638, 348}, RED)) << "one red row below it";
        // These bounds take in the bar's white frame as well as the letters, so a top of 337 shows
        // that nothing white lies above the bar.
        Box text = bounds_of_color(page0(), WHITE);
        // The 408-pixel text lies in x 115 to 522, rows 340 to 347.
        EXPECT_EQ(count_color(page0(), {1, 338, 114, 348}, WHITE), 0);
        // 51 characters of 8 pixels make 408; centred on column 319 they start at 319 - 204 = 115
        // and end at 522. Outside that span only the frame may be white.
        EXPECT_EQ(count_color(page0(), {523, 338, 638, 348}, WHITE), 0);
        EXPECT_GT(count_color(page0(), {115, 340, 522, 347}, WHITE), 0);
        EXPECT_EQ(text.top, 337);
        EXPECT_EQ(count_color(page0(), {0, 0, 639, 336}, RED), 0) << "nothing above the bar";
    });
}

TEST(StatusLine, ASecondTextShowsAloneEvenWhenShorter) {
    testing::run_with("", [] {
        message("Use LEFT or RIGHT arrows to move cursor. ESC abort.");
        message("Hi");
        // A copy, since the page is cleared and drawn again below. "Hi" covers only columns 311 to
        // 326, so remains of the long text on either side would differ from the bar drawn on an
        // empty page.
        Page two = page0();
        framebuffer().clear();
        message("Hi");
        EXPECT_EQ(testing::differing_pixels(two, page0()), 0);
    });
}

TEST(StatusLine, LeavesTheDrawingStateLaterScreensRelyOn) {
    testing::run_with("", [] {
        // Line style, thickness, font and size are first set to values other than those expected,
        // so the checks pass only if message() sets them itself.
        setlinestyle(DASHED_LINE, 0, THICK_WIDTH);
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 5);
        message("x");
        const DrawState& state = framebuffer().state();
        EXPECT_EQ(state.color, WHITE);
        EXPECT_EQ(state.text.font, DEFAULT_FONT);
        EXPECT_EQ(state.text.size, 1);
        EXPECT_EQ(state.justify_h, CENTER_TEXT);
        EXPECT_EQ(state.justify_v, TOP_TEXT);
        EXPECT_EQ(state.line_style, SOLID_LINE);
        EXPECT_EQ(state.thickness, NORM_WIDTH);
        EXPECT_EQ(state.fill_pattern, SOLID_FILL);
        // The bar's red stays as the fill colour, so code that fills after a message without
        // choosing its own colour paints in red.
        EXPECT_EQ(state.fill_color, RED);
    });
}

}  // namespace
}  // namespace nascora
