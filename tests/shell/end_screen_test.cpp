// SPDX-License-Identifier: MIT
// The end screen and the program's two exits.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "images.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "support/program_run.h"

namespace nascora {
namespace {

// The end screen as a whole session shows it, pixel for pixel, against
// end_screen.png beside this file: drawn once by nascora-headless and
// looked at (four centred lines over the black page with the maker panel
// the tile wipe left, the status line in red).
TEST(EndScreen, ShowsItsPictureOnPageZeroAndEndsWithCodeOne) {
    testing::Run run = testing::run_program_with("Space End Enter Space");
    EXPECT_EQ(run.exit_code, 1);
    ASSERT_EQ(run.waits.size(), 4u) << "title prompt, menu, menu after End, end screen";
    EXPECT_EQ(framebuffer().visual_page(), 0);
    EXPECT_FALSE(graphics_installed()) << "graphics closed before the exit";

    std::string why;
    std::optional<std::vector<unsigned char>> bytes = e2e::read_file(
        (std::filesystem::path(__FILE__).parent_path() / "end_screen.png").string(), why);
    ASSERT_TRUE(bytes) << why;
    std::optional<e2e::IndexedImage> expected = e2e::decode_indexed_png(*bytes, why);
    ASSERT_TRUE(expected) << why;
    ASSERT_EQ(expected->width, kScreenWidth);
    ASSERT_EQ(expected->height, kScreenHeight);
    const Page& shown = run.waits.back();
    int wrong = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (shown.at(x, y) != expected->at(x, y) && wrong++ == 0) first_x = x, first_y = y;
    EXPECT_EQ(wrong, 0) << "pixels unlike end_screen.png, the first at (" << first_x << ", "
                        << first_y << "): " << int(shown.at(first_x, first_y)) << " for "
                        << int(expected->at(first_x, first_y));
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
