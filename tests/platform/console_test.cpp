// SPDX-License-Identifier: MIT
// getch, the keyboard words through peek and poke, the speaker and delay,
// the heap, and what graphics calls do before initgraph.
#include <gtest/gtest.h>

#include <vector>

#include "common/keys.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "support/program_run.h"

namespace nascora {
namespace {

using testing::run_with;

// Runs a program under `script` that calls getch `count` times and returns the results in order.
// `count` is calls, not keys: an extended key takes two, so three of them need 6.
std::vector<int> codes_read(const std::string& script, int count, bool flush_first = false) {
    std::vector<int> codes;
    run_with(script, [&] {
        // The flush comes before the first read, so it drops just the keys typed at the start.
        // With "{ a b c } d" the ring is emptied, getch has to wait, and d arrives.
        if (flush_first) clr_kbr();
        for (int i = 0; i < count; ++i) codes.push_back(getch());
    });
    return codes;
}

TEST(Getch, GivesCharacterCodesAndExtendedKeysAsZeroThenTheScanCode) {
    EXPECT_EQ(codes_read("a Enter Esc", 3), (std::vector<int>{'a', 13, 27}));
    EXPECT_EQ(codes_read("Up F12 Del", 6), (std::vector<int>{0, 72, 0, 134, 0, 83}));
}

TEST(Getch, WaitsOnlyWhenNoKeyIsWaiting) {
    // A group typed at the start is read without a wait; the next key needs one.
    testing::Run run = run_with("{ x y } z", [] {
        getch();
        getch();
        getch();
    });
    EXPECT_EQ(run.events, (std::vector<std::string>{"wait 000"}));
    EXPECT_EQ(run.exit_code, 0);
}

TEST(Getch, KeysTypedAheadAreFlushedButAPendingScanCodeSurvives) {
    EXPECT_EQ(codes_read("{ a b c } d", 1, true), (std::vector<int>{'d'}));
    std::vector<int> codes;
    // Up gives two codes but was one key in the ring. Once the first getch has returned 0, the 72
    // is out of clr_kbr's reach, so the second getch still gives it and the third waits for d.
    run_with("Up { b c } d", [&] {
        codes.push_back(getch());  // 0 of Up; its scan code stays pending
        clr_kbr();                 // drops b and c, typed meanwhile
        codes.push_back(getch());
        codes.push_back(getch());
    });
    EXPECT_EQ(codes, (std::vector<int>{0, 72, 'd'}));
}

TEST(Getch, KeyboardWordsAreTheSameThroughBothSegments) {
    run_with("{ a b }", [] {
        // A real-mode address is segment * 16 + offset: 0x0040 * 16 + 0x1A = 0x41A, the same word
        // as 0x0000:0x041A.
        EXPECT_EQ(peek(0x0040, 0x001A), peek(0x0000, 0x041A));
        EXPECT_EQ(peek(0x0040, 0x001C), peek(0x0000, 0x041C));
        EXPECT_NE(peek(0x0040, 0x001A), peek(0x0040, 0x001C)) << "two keys are waiting";
        poke(0x0040, 0x001C, peek(0x0040, 0x001A));
        EXPECT_TRUE(key_ring().empty());
    });
}

TEST(Speaker, SignalSoundsFourKilohertzForOneHundredMilliseconds) {
    testing::Run run = run_with("", [] { signal(); });
    EXPECT_EQ(run.events, (std::vector<std::string>{"beep 4000 100"}));
}

TEST(Speaker, DelayLetsKeysArriveInTheRing) {
    run_with("Enter { a b }", [] {
        // Takes Enter out first, so the count of 2 below is a and b alone. delay lets keys in but
        // reads none of them.
        getch();
        delay(50);  // a and b are typed while the program waits
        EXPECT_EQ(key_ring().count(), 2);
    });
}

TEST(Heap, TheNextAllocationCanBeMadeToFail) {
    run_with("", [] {
        // The failure applies to one allocation: the first malloc gives null and is not counted as
        // a live block, the second succeeds.
        heap().fail_next();
        EXPECT_EQ(malloc(100), nullptr);
        void* block = malloc(100);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(heap().live_blocks(), 1u);
        free(block);
        free(nullptr);
        EXPECT_EQ(heap().live_blocks(), 0u);
    });
}

TEST(Heap, BlocksStillAliveWhenTheProgramEndsAreReleased) {
    run_with("", [] {
        malloc(10);
        // exit ends the emulated program, not the test process: control comes back after run_with,
        // where the heap must have let go of the block that was never freed.
        exit(1);
    });
    EXPECT_EQ(heap().live_blocks(), 0u);
}

TEST(NotInstalled, AGraphicsCallEndsTheProgramWithTheMessageAndMinusOne) {
    // run_program is called directly because run_with would already have opened graphics.
    HeadlessBackend backend;
    ::testing::internal::CaptureStdout();
    int code = run_program(backend, [] {
        setcolor(1);  // no initgraph
        ADD_FAILURE() << "the call returned";
    });
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "BGI Error: Graphics not initialized (use 'initgraph')\n");
    EXPECT_EQ(code, -1);
}

TEST(NotInstalled, InitgraphWithoutTheRegisteredDriverFails) {
    HeadlessBackend backend;
    int16_t driver = DETECT, mode_found = 0;
    // This failure does not end the program: initgraph reports it by writing a negative number
    // over DETECT in `driver`.
    run_program(backend, [&] { initgraph(&driver, &mode_found, " "); });
    EXPECT_LT(driver, 0);
    EXPECT_FALSE(graphics_installed());
}

TEST(Graphics, InitgraphOpensTheTwoPageModeWithItsDefaults) {
    run_with("", [] {
        // The maxima are the last valid numbers, one less than the 640 x 350 pixels and 16
        // colours.
        EXPECT_EQ(getmaxx(), 639);
        EXPECT_EQ(getmaxy(), 349);
        EXPECT_EQ(getmaxcolor(), 15);
        EXPECT_EQ(textheight("H"), 8);
        const DrawState& state = framebuffer().state();
        EXPECT_EQ(state.line_style, SOLID_LINE);
        EXPECT_EQ(state.thickness, NORM_WIDTH);
        EXPECT_EQ(framebuffer().active_page(), 0);
        EXPECT_EQ(framebuffer().visual_page(), 0);
    });
}

TEST(Graphics, StrokedFontNeedsToBeRegistered) {
    HeadlessBackend backend;
    run_program(backend, [] {
        // Only the driver is registered, no font, so size 4 gives 8 * 4 = 32 rows of the 8 x 8
        // font.
        registerbgidriver(EGAVGA_driver);
        mode();
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
        EXPECT_EQ(textheight("H"), 32) << "the bitmap font stands in";
    });
}

}  // namespace
}  // namespace nascora

namespace nascora {
namespace {

TEST(HeadlessKeys, AGroupAfterAnEmptyGroupFollowsItRightAway) {
    std::vector<int> codes;
    testing::Run run = testing::run_with("Enter { } { a }", [&] {
        codes.push_back(getch());  // Enter, at the first wait
        codes.push_back(getch());  // a, typed right after: no second wait
    });
    EXPECT_EQ(codes, (std::vector<int>{13, 'a'}));
    EXPECT_EQ(run.events, (std::vector<std::string>{"wait 000"}));
}

}  // namespace
}  // namespace nascora
