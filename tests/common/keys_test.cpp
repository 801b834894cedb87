// SPDX-License-Identifier: MIT
// The key helpers: kbr_reply's pairs, clr_kbr, and the title prompt.
#include "common/keys.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "support/program_run.h"

namespace nascora {
namespace {

using Pair = std::pair<int, int>;

// Both characters start at 99, a value no expected pair holds, and keep their contents between
// calls. A reply that failed to set one of them would show the old value: Enter after Up would
// give 13 and 72 in place of 13 and 0. The casts keep codes above 127 from turning negative.
std::vector<Pair> replies(const std::string& script, int count) {
    std::vector<Pair> pairs;
    testing::run_with(script, [&] {
        char c1 = 99, c2 = 99;
        for (int i = 0; i < count; ++i) {
            kbr_reply(&c1, &c2);
            pairs.push_back({static_cast<unsigned char>(c1), static_cast<unsigned char>(c2)});
        }
    });
    return pairs;
}

TEST(KbrReply, FillsTheCharacterAndScanCodes) {
    // The count must match the keys in the script, one reply for each; comparing whole vectors
    // checks the order too.
    EXPECT_EQ(replies("Up Enter Esc A Down Left Right Home End PgUp PgDn", 11),
              (std::vector<Pair>{{0, 72},
                                 {13, 0},
                                 {27, 0},
                                 {65, 0},
                                 {0, 80},
                                 {0, 75},
                                 {0, 77},
                                 {0, 71},
                                 {0, 79},
                                 {0, 73},
                                 {0, 81}}));
}

TEST(ClrKbr, DropsEveryWaitingKeyAndNothingElse) {
    testing::run_with("{ a b c }", [] {
        clr_kbr();
        EXPECT_TRUE(key_ring().empty());
        clr_kbr();  // with none waiting: nothing changes
        EXPECT_TRUE(key_ring().empty());
        // An empty ring is not enough: no scan code may be held back for a later read either.
        EXPECT_EQ(pending_scan_code(), -1);
    });
}

TEST(TitlePrompt, EscEndsTheProgramWithCodeOneAndOtherKeysGoOn) {
    struct Case {
        const char* key;
        bool goes_on;
    } cases[] = {{"Esc", false}, {"Enter", true}, {"Space", true}, {"q", true},
                 {"Up", true},   {"F1", true},    {"Home", true}};
    for (const Case& c : cases) {
        // Stays false when pause() ends the program, since control then never reaches the line
        // after it. That tells Esc, with exit code 1, from the keys that let the body run to its
        // end with 0.
        bool returned = false;
        testing::Run run = testing::run_with(c.key, [&] {
            pause();
            returned = true;
        });
        EXPECT_EQ(returned, c.goes_on) << c.key;
        EXPECT_EQ(run.exit_code, c.goes_on ? 0 : 1) << c.key;
        EXPECT_EQ(graphics_installed(), false) << c.key;
    }
}

TEST(TitlePrompt, KeysTypedDuringTheAnimationAreFlushed) {
    // Esc typed while the title is drawn must not end the program.
    testing::Run run = testing::run_program_with("{ Esc } Enter");
    // The run ended for want of keys, at the menu's wait. Had the early Esc answered the title
    // prompt, the menu would not have been reached.
    EXPECT_TRUE(run.out_of_keys);
    EXPECT_EQ(run.waits.size(), 2u) << "the title prompt, then the menu";
}

TEST(TitlePrompt, ShowsItsTextInTheStatusLineOfPageZero) {
    testing::Run run = testing::run_program_with("");
    // With an empty script the run stops at its first wait, so the one page recorded is the title
    // with its prompt.
    ASSERT_EQ(run.waits.size(), 1u);
    EXPECT_EQ(framebuffer().visual_page(), 0);
    const Page& shown = run.waits[0];
    // The left edge of the bar's white frame on its top row, then the red inside it, well left of
    // the centred text.
    EXPECT_EQ(shown.at(0, 337), WHITE);
    EXPECT_EQ(shown.at(5, 345), RED);
}

}  // namespace
}  // namespace nascora
