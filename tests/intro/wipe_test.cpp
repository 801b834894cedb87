// SPDX-License-Identifier: MIT
// The tile wipe over the title picture, and the maker panel it leaves.
#include "intro/wipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "intro/intro.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "support/pixels.h"
#include "support/program_run.h"

namespace nascora {
namespace {

using testing::Box;

// Both boxes include their edges. The shadow lies two rows lower than the box and starts three
// columns further left, and the box covers it where they overlap.
constexpr Box kShadowBox = {457, 12, 624, 24};
constexpr Box kBox = {460, 10, 626, 22};

bool inside(const Box& box, int x, int y) {
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

// The smallest box holding the black pixels of `area`.
Box black_within(const Page& page, const Box& area) {
    // Starts inside out, each edge one past the opposite side of the area, so the first black
    // pixel sets all four. If there is none, left stays greater than right. For the caption's area
    // the start is {626, 22, 460, 10}.
    Box found{area.right + 1, area.bottom + 1, area.left - 1, area.top - 1};
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (page.at(x, y) != BLACK) continue;
            found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x),
                     std::max(found.bottom, y)};
        }
    }
    return found;
}

// The title prompt's page, page 0 as each pelmar call found it, and page 0
// after the wipe.
struct Wipe {
    testing::Run run;
    // Copies rather than references, since the wipe goes on changing page 0 after the call. Their
    // number also tells how often pelmar ran.
    std::vector<std::unique_ptr<Page>> at_pelmar;
    std::unique_ptr<Page> after;
};

Wipe wipe_after_title() {
    Wipe wipe;
    // The hook is global and refers to the local `wipe`, so it has to be cleared before this
    // function returns; a later call would otherwise write to an object that is gone.
    pelmar_watch = [&] { wipe.at_pelmar.push_back(std::make_unique<Page>(framebuffer().page(0))); };
    wipe.run = testing::run_with("Enter", [&] {
        babyscreen();
        clear_screen();
        wipe.after = std::make_unique<Page>(framebuffer().page(0));
    });
    pelmar_watch = nullptr;
    return wipe;
}

TEST(TileWipe, LeavesOnlyTheMakerPanelOnBlack) {
    Wipe wipe = wipe_after_title();
    // `after` is set by the last statement of the run, so it stays null if the run ends early.
    ASSERT_TRUE(wipe.after);
    const Page& page = *wipe.after;
    EXPECT_EQ(framebuffer().active_page(), 0);
    EXPECT_EQ(framebuffer().visual_page(), 0);

    int lit_outside = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (!inside(kShadowBox, x, y) && !inside(kBox, x, y)) lit_outside += page.at(x, y) != 0;
    EXPECT_EQ(lit_outside, 0) << "title, border, background and status line all gone";

    // The box hides the shadow from x = 460 on down to row 22. What remains to check is a strip of
    // three columns on the left, 457 to 459, and the two rows 23 and 24 below the box.
    struct Region {
        Box area;
        uint8_t colour;
        const char* what;
    } regions[] = {
        {{460, 10, 626, 10}, WHITE, "box outline, top"},
        {{460, 22, 626, 22}, WHITE, "box outline, bottom"},
        {{460, 10, 460, 22}, WHITE, "box outline, left"},
        {{626, 10, 626, 22}, WHITE, "box outline, right"},
        {{457, 12, 459, 12}, WHITE, "shadow outline, top left of the box"},
        {{457, 12, 457, 24}, WHITE, "shadow outline, left"},
        {{457, 24, 624, 24}, WHITE, "shadow outline, bottom"},
        {{624, 23, 624, 24}, WHITE, "shadow outline, right below the box"},
        {{458, 13, 459, 23}, DARKGRAY, "shadow strip, left"},
        {{458, 23, 623, 23}, DARKGRAY, "shadow strip, bottom"},
        {{461, 11, 625, 12}, LIGHTGRAY, "box above the caption"},
        {{461, 21, 625, 21}, LIGHTGRAY, "box below the caption"},
    };
    for (const Region& r : regions)
        EXPECT_TRUE(testing::all_color(page, r.area, r.colour)) << r.what;

    // Inside the box only light gray and the black caption: one line of the
    // 8x8 font from row 13, centred on x = 539, within the box.
    const Box interior = {461, 11, 625, 21};
    // The edges are inclusive: 165 columns by 11 rows make 1815 pixels.
    int interior_pixels =
        (interior.right - interior.left + 1) * (interior.bottom - interior.top + 1);
    int caption_pixels = testing::count_color(page, interior, BLACK);
    // Light gray and black together must fill the interior, which rules out any third colour
    // without naming it.
    EXPECT_EQ(testing::count_color(page, interior, LIGHTGRAY) + caption_pixels, interior_pixels);
    EXPECT_GT(caption_pixels, 0);
    Box caption = black_within(page, interior);
    EXPECT_EQ(caption.top, 13);
    EXPECT_LE(caption.bottom, 20);
    // Letters need not fill their cells, so the middle of the black pixels may lie a little off
    // the centre of the text; half a cell is allowed.
    EXPECT_NEAR((caption.left + caption.right) / 2.0, 539.0, 4.0);
    // Nineteen characters take 152 pixels and, centred on 539, start near x = 463. Twenty would
    // start near 459, outside the box's left edge at 460.
    EXPECT_LE(std::strlen(kMakerCaption), 19u);
}

TEST(TileWipe, DrawsThePanelOnceAfterTheFirstBandAndBeforeTheRest) {
    Wipe wipe = wipe_after_title();
    ASSERT_EQ(wipe.at_pelmar.size(), 1u);
    ASSERT_EQ(wipe.run.waits.size(), 1u);
    const Page& then = *wipe.at_pelmar[0];
    const Page& prompt = wipe.run.waits[0];
    // The panel's rows, 10 to 24, lie within the first band, rows 0 to 40, so that band has to be
    // finished before the panel is drawn there.
    EXPECT_TRUE(testing::all_color(then, {0, 0, 639, 40}, BLACK)) << "the first band is done";
    int changed_below = 0;
    for (int y = 41; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) changed_below += then.at(x, y) != prompt.at(x, y);
    // The title prompt serves as the reference: below the first band the page must still match it
    // pixel for pixel.
    EXPECT_EQ(changed_below, 0) << "no band below row 40 has begun";
}

}  // namespace
}  // namespace nascora
