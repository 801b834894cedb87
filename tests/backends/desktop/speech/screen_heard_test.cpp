// SPDX-License-Identifier: MIT
// What the window's display hears of the screen: at every wait for a key
// the screen's reading, once for each change and none for a key that
// changed nothing, so that the title and the voice follow the screen.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "backends/desktop/display_backend.h"
#include "platform/pc_keys.h"
#include "shell/shell.h"

namespace nascora {
namespace {

// Types one key each time the program has waited for one and been told
// the screen; closes the window when the keys run out.
class ListeningDisplay : public Display {
public:
    explicit ListeningDisplay(std::vector<pc_keys::Key> keys) : keys_(std::move(keys)) {}

    bool open(std::string&) override { return true; }
    void close() override {}
    void show(const Page&, const Palette&) override {}
    void wake() override {
        std::lock_guard lock(mutex_);
        cv_.notify_all();
    }
    void program_waits(const ScreenReading* reading, bool) override {
        std::lock_guard lock(mutex_);
        heard.push_back(reading ? reading->screen + ": " + reading_text(*reading) : "(unchanged)");
        cv_.notify_all();
    }
    void pump(DisplayLink& link) override {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, std::chrono::milliseconds(1));
        if (link.program() != DisplayLink::Program::waiting_for_key || heard.size() <= typed_)
            return;
        if (typed_ == keys_.size()) return link.window_closed();
        link.keys_typed({keys_[typed_++]});
    }

    std::vector<std::string> heard;

private:
    std::vector<pc_keys::Key> keys_;
    size_t typed_ = 0;
    std::mutex mutex_;
    std::condition_variable cv_;
};

TEST(ScreenHeard, EachWaitTellsTheScreenOnceItChanged) {
    const pc_keys::Key down = pc_keys::extended(pc_keys::kDown);
    auto owned = std::make_unique<ListeningDisplay>(
        std::vector<pc_keys::Key>{pc_keys::kEnter, down, pc_keys::kEsc, down});
    ListeningDisplay& display = *owned;
    DisplayBackend backend(std::move(owned));
    EXPECT_EQ(backend.run([] { nascora::main(); }), 1);
    // The screen's name, and the selected row's line, at each wait.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Title: ", "ESC aborts or press Any key to continue...\n"},
        {"Menu: ", "> INSTRUCTION: RETURN to make\n"},
        {"Menu: ", "> HUSBAND'S BIRTHDAY (Month): January\n"},  // Down
        {"(unchanged)", ""},                                    // Esc: a beep
        {"Menu: ", "> HUSBAND'S BIRTHDAY (Date): 1\n"},         // Down
    };
    ASSERT_EQ(display.heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(display.heard[i].rfind(expected[i].first, 0), 0u) << display.heard[i];
        EXPECT_NE(display.heard[i].find(expected[i].second), std::string::npos) << display.heard[i];
    }
}

}  // namespace
}  // namespace nascora
