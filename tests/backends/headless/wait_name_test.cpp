// SPDX-License-Identifier: MIT
// The names of the key waits' files keep the order of the waits however
// long the session, by plain ls as by ls -v.
#include "backends/headless/wait_name.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/command.h"

namespace nascora {
namespace {

TEST(WaitName, NamesListInTheOrderOfTheWaitsByEitherRule) {
    const int64_t waits[] = {0,    7,     99,    999,    1000,    1001,
                             9999, 10000, 99999, 100000, 1234567, 1000000000000};
    EXPECT_EQ(wait_name(0), "000");
    EXPECT_EQ(wait_name(999), "999");
    EXPECT_EQ(wait_name(1000), "z1000");
    EXPECT_EQ(wait_name(10000), "zz10000");
    std::string folder = testing::fresh_directory("wait_names"), in_order;
    for (int64_t wait : waits) {
        std::string name = wait_name(wait) + ".png";
        std::ofstream(folder + "/" + name);
        in_order += name + "\n";
    }
    for (const char* listing : {"LC_ALL=C ls", "LC_ALL=C.UTF-8 ls", "LC_ALL=C ls -v"})
        EXPECT_EQ(testing::run_command("cd " + folder + " && " + listing + " -1").output, in_order)
            << listing;
}

}  // namespace
}  // namespace nascora
