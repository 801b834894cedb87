// SPDX-License-Identifier: MIT
// When the window speaks and what: once the keys have settled and the
// program waits, what changed since the screen last spoken.
#include "backends/desktop/speech/spoken_screen.h"

#include <gtest/gtest.h>

namespace nascora {
namespace {

using std::chrono::milliseconds;
using Clock = SpokenScreen::Clock;

ScreenReading menu(const char* selected) {
    return {"Menu",
            {{"M E N U", false},
             {"INSTRUCTION: RETURN to make", std::string(selected) == "INSTRUCTION"},
             {"EXIT: RETURN to make", std::string(selected) == "EXIT"}}};
}

const ScreenReading kTitle{"Title", {{"ESC aborts or press Any key to continue...", false}}};

class SpokenScreenTest : public ::testing::Test {
protected:
    Clock::time_point at(int ms) const { return start_ + milliseconds(ms); }
    // A key pressed and released at `ms`, taken by the program, which then
    // waits again showing `after` (null: unchanged).
    void key(int ms, const ScreenReading* after, int code = 1) {
        spoken_.key_down(code, at(ms));
        spoken_.key_up(code);
        spoken_.program_woke();
        spoken_.program_waits(after);
    }

    Clock::time_point start_ = Clock::now();
    SpokenScreen spoken_;
};

TEST_F(SpokenScreenTest, TheFirstScreenIsSaidOnceTheProgramWaits) {
    EXPECT_EQ(spoken_.due(), std::nullopt) << "nothing to say while the title is drawn";
    EXPECT_EQ(spoken_.take(at(0)), "");
    spoken_.program_waits(&kTitle);
    ASSERT_TRUE(spoken_.due().has_value());
    EXPECT_EQ(spoken_.take(at(0)), "Title: ESC aborts or press Any key to continue...");
    EXPECT_EQ(spoken_.take(at(1000)), "") << "said once";
    EXPECT_EQ(spoken_.due(), std::nullopt);
}

TEST_F(SpokenScreenTest, ABurstIsHeardAtItsEndOnly) {
    ScreenReading exit = menu("EXIT"), instruction = menu("INSTRUCTION");
    spoken_.program_waits(&instruction);
    EXPECT_EQ(spoken_.take(at(0)), "Menu, INSTRUCTION selected");
    key(1000, &exit);
    key(1050, &instruction);
    key(1100, &exit);
    EXPECT_EQ(spoken_.take(at(1200)), "") << "within the burst's settling time";
    EXPECT_EQ(spoken_.due(), at(1100) + SpokenScreen::kSettle);
    EXPECT_EQ(spoken_.take(at(1250)), "EXIT: RETURN to make");
    // Back and forth to where it was: nothing changed since last said.
    key(2000, &instruction);
    key(2050, &exit);
    EXPECT_EQ(spoken_.take(at(2300)), "");

    // Keys typed faster than the program takes them: a wait with keys
    // behind returns at once, and is no place to speak.
    spoken_.key_down(1, at(3000));
    spoken_.key_up(1);
    spoken_.program_woke();
    spoken_.program_waits(&instruction, true);
    EXPECT_EQ(spoken_.due(), std::nullopt);
    EXPECT_EQ(spoken_.take(at(4000)), "");
    spoken_.program_woke();
    spoken_.program_waits(nullptr);  // the last key taken changed nothing more
    EXPECT_EQ(spoken_.take(at(4000)), "INSTRUCTION: RETURN to make");
}

TEST_F(SpokenScreenTest, AHeldKeyIsHeardWhereItStopped) {
    ScreenReading exit = menu("EXIT"), instruction = menu("INSTRUCTION");
    spoken_.program_waits(&instruction);
    spoken_.take(at(0));
    // Down held: the keyboard repeats it, the program takes each repeat.
    for (int ms = 1000; ms <= 1500; ms += 100) {
        spoken_.key_down(7, at(ms));
        spoken_.program_woke();
        spoken_.program_waits(ms % 200 ? &exit : &instruction);
    }
    EXPECT_EQ(spoken_.due(), std::nullopt);
    EXPECT_EQ(spoken_.take(at(3000)), "") << "not while the key is down";
    spoken_.key_up(7);
    EXPECT_EQ(spoken_.take(at(3000)), "EXIT: RETURN to make");

    // A key released where the window cannot see it.
    spoken_.key_down(7, at(4000));
    spoken_.program_woke();
    spoken_.program_waits(&instruction);
    EXPECT_EQ(spoken_.take(at(5000)), "");
    spoken_.all_keys_up();
    EXPECT_EQ(spoken_.take(at(5000)), "INSTRUCTION: RETURN to make");
}

TEST_F(SpokenScreenTest, ARefusedKeySaysNothingAndNothingIsSaidWhileTheProgramRuns) {
    spoken_.program_waits(&kTitle);
    spoken_.take(at(0));
    key(1000, nullptr);  // a beep: the screen did not change
    EXPECT_EQ(spoken_.take(at(2000)), "");
    EXPECT_EQ(spoken_.due(), std::nullopt);

    // Space: the program runs the wipe for long after the key.
    spoken_.key_down(2, at(3000));
    spoken_.key_up(2);
    spoken_.program_woke();
    EXPECT_EQ(spoken_.due(), std::nullopt);
    EXPECT_EQ(spoken_.take(at(5000)), "") << "the title is gone, the menu not there yet";
    ScreenReading m = menu("INSTRUCTION");
    spoken_.program_waits(&m);
    EXPECT_EQ(spoken_.take(at(5000)), "Menu, INSTRUCTION selected");
}

}  // namespace
}  // namespace nascora
