// SPDX-License-Identifier: MIT
// The title animation: border, background and the twenty draws of the title,
// compared with the same draws painted from the table of sizes, positions and
// colours worked out for a 640 x 350 screen with 16 colours.
#include "intro/title.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>

#include "common/shared.h"
#include "intro/intro.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "support/pixels.h"
#include "support/program_run.h"

namespace nascora {
namespace {

struct Draw {
    int size;
    int centre_x;
    int top;
    uint8_t colour;
};

// In drawing order: cycle 1 pass 1, cycle 1 pass 2, cycle 2 pass 1, cycle 2
// pass 2. The running colour value ends cycle 1 at 3 and cycle 2 at -63.
constexpr Draw kDraws[20] = {
    {3, 319, 22, WHITE},         {4, 319, 56, LIGHTGREEN}, {5, 319, 103, RED},
    {6, 319, 164, WHITE},        {7, 319, 238, LIGHTBLUE}, {3, 321, 21, BLUE},
    {4, 321, 55, DARKGRAY},      {5, 321, 102, GREEN},     {6, 321, 163, LIGHTCYAN},
    {7, 321, 236, CYAN},         {3, 319, 22, BLUE},       {4, 319, 56, LIGHTRED},
    {5, 319, 103, BROWN},        {6, 319, 164, BLUE},      {7, 319, 238, LIGHTCYAN},
    {3, 321, 21, LIGHTGRAY},     {4, 321, 55, GREEN},      {5, 321, 102, DARKGRAY},
    {6, 321, 163, LIGHTMAGENTA}, {7, 321, 236, BLUE},
};

constexpr int kStatusBarTop = 337;

void paint(Framebuffer& fb, std::span<const Draw> draws) {
    fb.set_text_justify(1, 2);
    for (const Draw& d : draws) {
        fb.set_text_style(1, d.size);
        fb.set_color(d.colour);
        fb.out_text(d.centre_x, d.top, kTitle);
    }
}

int differing_rows(const Page& a, const Page& b, int top, int bottom) {
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < kScreenWidth; ++x) count += a.at(x, y) != b.at(x, y);
    return count;
}

TEST(TitleAnimation, DrawsTheTableOverBorderAndBackgroundThenPrompts) {
    MaxX = 0;  // as at program start: the first draws must already see the extent
    MaxY = 0;
    testing::Run run = testing::run_program_with("Esc");
    ASSERT_EQ(run.waits.size(), 1u) << "the title prompt is the only wait";
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(MaxX, 639);
    EXPECT_EQ(MaxY, 349);

    auto expected = std::make_unique<Framebuffer>();
    expected->set_color(WHITE);
    expected->rectangle(0, 0, 639, 349);
    expected->set_fill_style(CLOSE_DOT_FILL, DARKGRAY);
    expected->bar(1, 1, 638, 348);
    paint(*expected, kDraws);

    const Page& prompt = run.waits[0];
    EXPECT_EQ(differing_rows(prompt, expected->page(0), 0, kStatusBarTop - 1), 0);
    EXPECT_TRUE(testing::all_color(prompt, {1, kStatusBarTop + 1, 638, kStatusBarTop + 2}, RED))
        << "the prompt's status line over the background";
}

TEST(TitleAnimation, EachCycleDrawsTenAndHandsItsColourValueOn) {
    struct Seen {
        int16_t colour_value;
        std::unique_ptr<Page> page;
    };
    std::vector<Seen> seen;
    testing::run_with("", [&] {
        int16_t MaxColors = 65;
        for (int cycle = 0; cycle < 2; ++cycle) {
            title_cycle(MaxColors);
            seen.push_back({MaxColors, std::make_unique<Page>(framebuffer().page(0))});
        }
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].colour_value, 3);
    EXPECT_EQ(seen[1].colour_value, -63);

    // Pass 2 covers pass 1 only in part, so each draw of a cycle shows.
    auto expected = std::make_unique<Framebuffer>();
    paint(*expected, std::span(kDraws).first(10));
    EXPECT_EQ(testing::differing_pixels(*seen[0].page, expected->page(0)), 0) << "cycle 1";
    paint(*expected, std::span(kDraws).last(10));
    EXPECT_EQ(testing::differing_pixels(*seen[1].page, expected->page(0)), 0) << "cycle 2";
}

TEST(TitleAnimation, LargestTitleEndsAboveTheStatusBarAndSizesDoNotTouch) {
    // Each size's pixels, drawn alone, lie in rows of their own.
    int previous_bottom = -1;
    for (const Draw& d : std::span(kDraws).first(5)) {
        auto fb = std::make_unique<Framebuffer>();
        paint(*fb, std::span(&d, 1));
        testing::Box box = testing::bounds_of_color(fb->page(0), d.colour);
        EXPECT_GT(box.top, previous_bottom + 1) << "size " << d.size;
        EXPECT_GT(box.left, 0) << "size " << d.size;
        EXPECT_LT(box.right, 639) << "size " << d.size;
        previous_bottom = box.bottom;
    }
    EXPECT_LT(previous_bottom, kStatusBarTop);
}

}  // namespace
}  // namespace nascora
