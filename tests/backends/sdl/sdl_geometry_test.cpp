// Where the picture goes in the window: size, 4:3 letterbox and the
// whole-number scale step of "sharp bilinear".
#include "backends/sdl/sdl_geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace nascora {
namespace {

TEST(SdlGeometry, WindowIsTheLargestWholeMultipleOf640x480ThatFits) {
    struct Case {
        int usable_w, usable_h;
        Size window;
    };
    const Case cases[] = {
        {1280, 1024, {1280, 960}}, {1920, 1040, {1280, 960}},  {1920, 1200, {1280, 960}},
        {2560, 1400, {1280, 960}}, {2560, 1440, {1920, 1440}}, {3840, 2160, {2560, 1920}},
        {800, 600, {640, 480}},    {1279, 959, {640, 480}},    {1024, 2000, {640, 480}},
        {600, 400, {640, 480}},  // never smaller than one monitor
        {0, 0, {640, 480}},      // the desktop's size is unknown
    };
    for (const Case& c : cases)
        EXPECT_EQ(default_window_size(c.usable_w, c.usable_h), c.window)
            << c.usable_w << " x " << c.usable_h;
}

TEST(SdlGeometry, LetterboxIsTheLargestCentred4To3Area) {
    struct Case {
        int w, h;
        Rect area;
    };
    const Case cases[] = {
        {1280, 960, {0, 0, 1280, 960}},      // exactly 4:3
        {1920, 1080, {240, 0, 1440, 1080}},  // wide: borders left and right
        {1280, 1024, {0, 32, 1280, 960}},    // tall: borders above and below
        {1000, 500, {166, 0, 667, 500}},     // 666.67 rounds to 667
        {640, 481, {0, 0, 640, 480}},
        {641, 480, {0, 0, 640, 480}},
        {1, 1, {0, 0, 1, 1}},
        {0, 480, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(letterbox(c.w, c.h), c.area) << c.w << " x " << c.h;
}

TEST(SdlGeometry, LetterboxStaysInsideAndKeepsTheShape) {
    for (int w = 1; w <= 700; w += 7) {
        for (int h = 1; h <= 700; h += 11) {
            Rect r = letterbox(w, h);
            ASSERT_GE(r.x, 0);
            ASSERT_GE(r.y, 0);
            ASSERT_LE(r.x + r.w, w);
            ASSERT_LE(r.y + r.h, h);
            // One side fills the window, the borders differ by at most a pixel.
            ASSERT_TRUE(r.w == w || r.h == h) << w << " x " << h;
            ASSERT_LE(std::abs((w - r.w - r.x) - r.x), 1);
            ASSERT_LE(std::abs((h - r.h - r.y) - r.y), 1);
            // 4:3 to within the rounding of one pixel.
            ASSERT_LE(std::abs(r.w * 3 - r.h * 4), 4) << w << " x " << h;
        }
    }
}

TEST(SdlGeometry, IntermediateIsTheSmallestWholeMultipleCoveringTheTarget) {
    struct Case {
        Size target;
        Size intermediate;
    };
    const Case cases[] = {
        {{640, 480}, {640, 700}},     {{1280, 960}, {1280, 1050}}, {{1440, 1080}, {1920, 1400}},
        {{2560, 1920}, {2560, 2100}}, {{641, 350}, {1280, 350}},   {{640, 351}, {640, 700}},
        {{320, 240}, {640, 350}},  // smaller than the page: no scaling up
        {{1, 1}, {640, 350}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sharp_intermediate(c.target), c.intermediate)
            << c.target.w << " x " << c.target.h;
}

}  // namespace
}  // namespace nascora
