// SPDX-License-Identifier: MIT
// When the picture reaches the window: only when the program waits (for a
// key or a delay) or shows another page, never after each drawing call; and
// by the time the program waits for the next key, the answer to the last
// one is on the screen, with no timer involved.
#include <gtest/gtest.h>

#include <memory>

#include "platform/platform.h"
#include "watched_run.h"

namespace nascora::robustness {
namespace {

// The headless backend, keeping a copy of each presented picture and
// counting what happens between presents.
class PresentationWatch : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;

    int presents = 0;
    int key_waits = 0;
    // Presents of the page shown already that no wait followed before the
    // next present: pictures pushed out in the middle of drawing.
    int presents_without_a_wait = 0;
    // Key waits whose picture on the screen was not the visible page.
    int stale_waits = 0;

    void present(const Page& page, const Palette& palette) override {
        ++presents;
        if (wait_due_) ++presents_without_a_wait;
        // Showing another page needs no wait; the same page again is the
        // picture of a wait that must follow.
        wait_due_ = &page == last_page_;
        last_page_ = &page;
        shown_copy_ = std::make_unique<Page>(page);
        HeadlessBackend::present(page, palette);
    }

    bool wait(int ms) override {
        wait_due_ = false;
        if (ms < 0) {
            ++key_waits;
            if (!shown_copy_ || shown_copy_->pixels != framebuffer().visible().pixels)
                ++stale_waits;
        }
        return HeadlessBackend::wait(ms);
    }

private:
    bool wait_due_ = false;
    const Page* last_page_ = nullptr;
    std::unique_ptr<Page> shown_copy_;
};

TEST(Presentation, OnlyAtWaitsAndPageChangesAndEveryKeyAnsweredOnScreen) {
    // Every screen, beeps (each a delay) and typeahead included.
    const char* kSession =
        "Space Down Right Esc Up Enter Up Up Up Enter Right*3 Up Left Esc Enter { x y } "
        "End Enter Space";
    std::string error;
    PresentationWatch backend(*parse_key_script(kSession, error));
    WaitWatch watch;
    EXPECT_EQ(run_watched(backend, watch), "");
    EXPECT_FALSE(backend.out_of_keys());

    EXPECT_EQ(backend.presents_without_a_wait, 0);
    EXPECT_EQ(backend.stale_waits, 0);
    // Thousands of drawing calls, a handful of presents: one a wait at most,
    // and the page flips to the menu and back to page 0.
    EXPECT_GT(backend.key_waits, 15);
    EXPECT_LE(backend.presents, backend.key_waits + 8);
}

}  // namespace
}  // namespace nascora::robustness
