// SPDX-License-Identifier: MIT
// The end screen and the program's two exits.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "support/pixels.h"
#include "support/program_run.h"

namespace nascora {
namespace {

using testing::Box;
using testing::count_color;

TEST(EndScreen, ShowsFourCentredLinesOnPageZeroAndEndsWithCodeOne) {
    testing::Run run = testing::run_with("x", [] {
        setactivepage(1);  // as the menu leaves it
        setvisualpage(1);
        end();
    });
    EXPECT_EQ(run.exit_code, 1);
    ASSERT_EQ(run.waits.size(), 1u);
    const Page& shown = run.waits[0];
    EXPECT_EQ(framebuffer().visual_page(), 0);
    // Lines of 16-pixel text centred on y = 142, 158, 174, 190: rows 134 to 197.
    Box lines = testing::bounds_of_color(shown, LIGHTGRAY);
    EXPECT_GE(lines.top, 134);
    EXPECT_LE(lines.bottom, 197);
    EXPECT_GT(count_color(shown, {0, 134, 639, 149}, LIGHTGRAY), 0) << "Good luck !";
    EXPECT_GT(count_color(shown, {0, 182, 639, 197}, LIGHTGRAY), 0) << "third credit line";
    EXPECT_NEAR((lines.left + lines.right) / 2.0, 319.5, 8.0) << "centred";
    EXPECT_EQ(shown.at(3, 345), RED) << "the status line";
    EXPECT_FALSE(graphics_installed()) << "graphics closed before the exit";
}

TEST(EndScreen, AKeyTypedAheadEndsItAtOnce) {
    // The key typed right after Enter on EXIT is not flushed.
    testing::Run run = testing::run_program_with("Enter End Enter { x }");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_FALSE(run.out_of_keys);
    EXPECT_EQ(run.waits.size(), 3u)
        << "title prompt, menu, menu after End; no wait on the end screen";
}

TEST(ProgramExits, EscAtTheTitleEndsAtOnce) {
    testing::Run run = testing::run_program_with("Esc");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.waits.size(), 1u);
}

}  // namespace
}  // namespace nascora
