// SPDX-License-Identifier: MIT
// The window apart from the program, with a display that takes 50 ms to show
// each picture and reads its keys only between pictures, as a large window
// on a slow renderer does: keys typed at an ordinary pace must all reach the
// program's key loops, and keys typed while the program is busy must still
// meet the program's flushes. Each run is compared with the headless program
// for the same keys.
#include "backends/desktop/display_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/pc_keys.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "support/program_run.h"

namespace nascora {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Keys the user types, `gap` apart, once the screen shows `on`, or with no
// page once the program is at `doing`.
struct Typing {
    const Page* on = nullptr;
    std::vector<pc_keys::Key> keys;
    milliseconds gap{0};
    DisplayLink::Program doing = DisplayLink::Program::busy;
};

class SlowDisplay : public Display {
public:
    explicit SlowDisplay(std::vector<Typing> typing) : typing_(std::move(typing)) {}

    bool open(std::string&) override { return true; }
    void close() override {}
    void show(const Page& page, const Palette&) override {
        shown = page;
        std::this_thread::sleep_for(milliseconds(50));
    }
    void pump(DisplayLink& link) override;
    void wake() override {
        std::lock_guard lock(mutex_);
        woken_ = true;
        cv_.notify_all();
    }

    Page shown{};

private:
    // Whether the next typing is due to start.
    bool due(DisplayLink& link) const {
        const Typing& next = typing_[phase_];
        return next.on ? shown.pixels == next.on->pixels : link.program() == next.doing;
    }

    std::vector<Typing> typing_;
    size_t phase_ = 0;
    size_t typed_ = 0;  // keys of the phase typed so far
    Clock::time_point started_;
    Clock::time_point give_up_ = Clock::now() + std::chrono::seconds(30);
    std::mutex mutex_;
    std::condition_variable cv_;
    bool woken_ = false;
};

void SlowDisplay::pump(DisplayLink& link) {
    std::unique_lock lock(mutex_);
    for (;;) {
        Clock::time_point now = Clock::now();
        bool finished = phase_ == typing_.size();
        // All typed and the last picture shown: the user closes the window.
        // Past the limit, a run that lost keys ends too, with the wrong page.
        if ((finished && !woken_ && link.program() == DisplayLink::Program::waiting_for_key) ||
            now > give_up_) {
            link.window_closed();
            return;
        }
        if (!finished && started_ == Clock::time_point{} && due(link)) started_ = now;
        bool typing = !finished && started_ != Clock::time_point{};
        if (typing) {
            // Every key whose time has come, in one go: they came while the
            // last picture was being shown.
            const Typing& next = typing_[phase_];
            std::vector<pc_keys::Key> keys;
            while (typed_ < next.keys.size() &&
                   started_ + next.gap * static_cast<int>(typed_) <= now)
                keys.push_back(next.keys[typed_++]);
            if (typed_ == next.keys.size()) {
                ++phase_;
                typed_ = 0;
                started_ = {};
            }
            if (!keys.empty()) {
                link.keys_typed(keys);
                woken_ = false;
                return;
            }
        }
        if (woken_) {
            woken_ = false;
            return;
        }
        if (phase_ < typing_.size() && started_ != Clock::time_point{})
            cv_.wait_until(lock, started_ + typing_[phase_].gap * static_cast<int>(typed_));
        else
            cv_.wait_for(lock, milliseconds(1));
    }
}

struct Outcome {
    int exit_code;
    Page last_shown;
};

Outcome run_slowly(std::vector<Typing> typing) {
    auto owned = std::make_unique<SlowDisplay>(std::move(typing));
    SlowDisplay& display = *owned;
    DisplayBackend backend(std::move(owned));
    int code = backend.run([] { nascora::main(); });
    return {code, display.shown};
}

const pc_keys::Key kDown = pc_keys::extended(pc_keys::kDown);
const pc_keys::Key kRight = pc_keys::extended(pc_keys::kRight);

TEST(DisplayBackend, KeysTypedFasterThanPicturesShowAllReachTheKeyLoops) {
    testing::Run headless = testing::run_program_with("Enter Down*5 Enter Right*30");
    ASSERT_EQ(headless.waits.size(), 38u);
    const Page& title = headless.waits[0];
    const Page& menu = headless.waits[1];
    const Page& graph = headless.waits[7];
    std::vector<pc_keys::Key> menu_keys(5, kDown);
    menu_keys.push_back(pc_keys::kEnter);
    Outcome run = run_slowly({{&title, {pc_keys::kEnter}},
                              {&menu, menu_keys, milliseconds(12)},
                              {&graph, std::vector<pc_keys::Key>(30, kRight), milliseconds(5)}});
    EXPECT_EQ(run.exit_code, 1);  // the window was closed
    EXPECT_TRUE(run.last_shown.pixels == headless.waits.back().pixels)
        << "the graph's cursor is not 30 days on";
}

TEST(DisplayBackend, KeysTypedDuringABeepAreFlushedByTheMenu) {
    // Esc is refused in the menu: a beep, during which three Downs come;
    // the menu's flush drops them, and only the Down after counts.
    testing::Run headless = testing::run_program_with("Enter Esc Down");
    ASSERT_EQ(headless.waits.size(), 4u);
    using Program = DisplayLink::Program;
    Outcome run = run_slowly({{&headless.waits[0], {pc_keys::kEnter}},
                              {&headless.waits[1], {pc_keys::kEsc}},
                              {nullptr, {kDown, kDown, kDown}, {}, Program::in_delay},
                              {nullptr, {kDown}, {}, Program::waiting_for_key}});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.last_shown.pixels == headless.waits[3].pixels)
        << "keys typed during the beep reached the menu";
}

// Closing the window ends a wait for a key and a delay alike, and every
// look at the keys after it reports the closing.
TEST(DisplayLink, ClosingEndsEveryWait) {
    for (int ms : {-1, 60'000}) {
        DisplayLink link;
        bool waited = true;
        std::thread program([&] { waited = link.wait(ms); });
        while (link.program() == DisplayLink::Program::busy) std::this_thread::yield();
        link.window_closed();
        program.join();
        KeyRing ring;
        EXPECT_FALSE(waited) << "wait(" << ms << ")";
        EXPECT_FALSE(link.collect(ring));
        EXPECT_FALSE(link.wait(0));
    }
}

// A key that comes while the program computes (between taking one key and
// flushing before the next) outlives that flush, however long the machine
// kept the program from running; one held when a delay starts counts as
// typed during it, and the flush after the delay drops it.
TEST(DisplayLink, AKeyTypedWhileTheProgramComputesWaitsForItsNextWait) {
    const pc_keys::Key right = pc_keys::extended(pc_keys::kRight);
    for (bool delay_first : {false, true}) {
        SCOPED_TRACE(delay_first ? "a delay before the flush" : "the flush, then a wait for a key");
        DisplayLink link;
        KeyRing ring;
        ASSERT_EQ(link.program(), DisplayLink::Program::busy);
        link.keys_typed({right});
        if (delay_first) {
            ASSERT_TRUE(link.wait(0));
        }
        // The flush of the key loops: a look at the ring, then head to tail.
        ASSERT_TRUE(link.collect(ring));
        ring.write(0x41C, ring.read(0x41A));
        ASSERT_EQ(link.keys_waiting(), !delay_first);
        if (delay_first) continue;
        ASSERT_TRUE(link.wait(-1));
        ASSERT_TRUE(link.collect(ring));
        uint16_t key = 0;
        ASSERT_TRUE(ring.pop(key));
        EXPECT_EQ(key, (pc_keys::kRight << 8) | 0);
    }
}

// A window that opens but can show no picture (no renderer for its display)
// ends the program with 255 and the old library's line, as a window that
// cannot be opened does, not with the 1 of a window the user closed.
TEST(DisplayBackend, AWindowThatCanShowNothingEndsWith255) {
    class NoPicture : public Display {
    public:
        bool open(std::string&) override { return true; }
        bool finish_opening(std::string& why) override {
            why = "no renderer";
            return false;
        }
        void close() override {}
        void show(const Page&, const Palette&) override {}
        void pump(DisplayLink&) override {}
        void wake() override {}
    };
    DisplayBackend backend(std::make_unique<NoPicture>());
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    int code = backend.run([] { nascora::main(); });
    std::string printed = ::testing::internal::GetCapturedStdout();
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 255);
    EXPECT_EQ(said, "nascora: no renderer\n");
    EXPECT_EQ(printed, std::string(kNotInitializedMessage) + "\n");
}

}  // namespace
}  // namespace nascora
