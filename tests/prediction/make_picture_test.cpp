// SPDX-License-Identifier: MIT
// "MAKE PICTURE" through the whole program: the menu's birthdays reach the
// graph, ESC leads back to a fresh menu, and a second picture shows nothing
// of the first.
#include <gtest/gtest.h>

#include "common/shared.h"
#include "graph_picture.h"
#include "support/program_run.h"

namespace nascora {
namespace {

// From the first menu row: husband 15 March, wife 5 February, then Enter on
// "MAKE PICTURE".
constexpr const char* kFirstPicture =
    "Space Down Right*2 Down Right*14 Down Right Down Right*4 Down Enter";

TEST(MakePicture, TheMenusBirthdaysReachTheCurvesAndEscLeadsBackToAFreshMenu) {
    testing::Run menu = testing::run_program_with("Space");
    testing::Run back = testing::run_program_with(std::string(kFirstPicture) + " Right*10 Esc");
    // Husband day 74, wife day 36.
    EXPECT_EQ(year_h[74], 0);
    EXPECT_EQ(year_h[75], 100);
    EXPECT_EQ(year_w[36], 99);
    EXPECT_EQ(year_w[35], 100);
    ASSERT_FALSE(back.waits.empty());
    EXPECT_EQ(testing::cursor_column(back.waits[back.waits.size() - 2]), 147);
    EXPECT_EQ(testing::differing_pixels(back.waits.back(), menu.waits.back()), 0);
}

TEST(MakePicture, ASecondPictureShowsNothingOfTheFirst) {
    // Husband 1 December, wife 1 January.
    testing::Run fresh = testing::run_program_with("Space Down Right*11 Down*4 Enter");
    testing::Run second = testing::run_program_with(std::string(kFirstPicture) +
                                                    " Right*30 Esc Down Right*11 Down*4 Enter");
    EXPECT_EQ(testing::cursor_column(fresh.waits.back()), 137);
    EXPECT_EQ(testing::differing_pixels(second.waits.back(), fresh.waits.back()), 0);
}

}  // namespace
}  // namespace nascora
