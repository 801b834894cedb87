// SPDX-License-Identifier: MIT
// The menu in the whole program: the menu drawn after the graph screen is
// the one drawn first, with the values reset.
#include <gtest/gtest.h>

#include <string>

#include "menu/menu_run.h"
#include "support/program_run.h"

namespace nascora {
namespace {

TEST(MenuFlow, TheMenuAfterTheGraphScreenIsTheFirstOneAgain) {
    // The title prompt's key, nine keys in the menu, the last of them Enter
    // on MAKE PICTURE, and the cursor's Esc: one wait after each key.
    testing::Run run = testing::run_program_with("Enter Down Right*3 Down Left PgDn Up Enter Esc");
    ASSERT_TRUE(run.out_of_keys);
    size_t count = run.waits.size();
    ASSERT_GE(count, 11u);
    const Page& first_menu = run.waits[count - 11];
    const Page& graph = run.waits[count - 2];
    const Page& menu_again = run.waits[count - 1];
    EXPECT_NE(testing::differing_pixels(first_menu, graph), 0);
    EXPECT_EQ(testing::differing_pixels(first_menu, menu_again), 0)
        << "row 1 selected, January and 1 again";
    EXPECT_EQ(testing::highlighted_rows(menu_again), std::vector<int>{1});
    EXPECT_EQ(month_h | day_h | month_w | day_w, 0) << "the fresh menu holds zeros";
}

}  // namespace
}  // namespace nascora
