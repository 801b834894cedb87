// SPDX-License-Identifier: MIT
// Where the picture goes in the window: size, 4:3 letterbox and the
// whole-number scale step of "sharp bilinear".
#include "backends/desktop/window_geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace nascora {
namespace {

TEST(WindowGeometry, WindowIsTheLargestWholeMultipleThatFitsWithItsFrame) {
    struct Case {
        const char* desktop;
        int usable_w, usable_h;
        Frame frame;
        Size window;
    };
    constexpr Frame kNone = {};
    // A title bar, 1-pixel borders and, below a window that can be
    // resized, a 5-pixel handle.
    constexpr Frame kOpenbox = {20, 1, 5, 1};
    constexpr Frame kBorders = {1, 1, 1, 1};
    constexpr Frame kTitleBar = {37, 0, 0, 0};
    const Case cases[] = {
        // No whole multiple fits: the largest 4:3 size that does.
        {"320 x 240", 320, 240, kNone, {320, 240}},
        {"640 x 480 with a 20-pixel title bar", 640, 480, {20, 0, 0, 0}, {612, 459}},
        {"640 x 480 under openbox", 640, 480, kOpenbox, {604, 453}},
        {"800 x 600 less a panel", 800, 440, kTitleBar, {536, 402}},
        // The next multiple would fit but for the frame.
        {"1280 x 1024 with 1-pixel borders", 1280, 1024, kBorders, {1276, 957}},
        {"1280 x 1024 under openbox", 1280, 1024, kOpenbox, {1276, 957}},
        {"2560 x 1440 under openbox", 2560, 1440, kOpenbox, {1884, 1413}},
        // Only 640 x 480 itself fits, with room for more.
        {"1366 x 768", 1366, 768, kNone, {1024, 768}},
        {"1366 x 768 less a panel, with a title bar", 1366, 741, kTitleBar, {936, 702}},
        {"1279 x 959", 1279, 959, kNone, {1276, 957}},
        {"640 x 480", 640, 480, kNone, {640, 480}},
        // A larger whole multiple fits, and the next one would not even
        // without a frame.
        {"1920 x 1080", 1920, 1080, kNone, {1280, 960}},
        {"1920 x 1080 less a panel, with a title bar", 1920, 1053, kTitleBar, {1280, 960}},
        {"2560 x 1440", 2560, 1440, kNone, {1920, 1440}},
        {"1280 x 1024", 1280, 1024, kNone, {1280, 960}},
        {"3840 x 2160 with a title bar", 3840, 2160, kTitleBar, {2560, 1920}},
        {"the desktop's size unknown", 0, 0, kNone, {640, 480}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(default_window_size(c.usable_w, c.usable_h, c.frame), c.window) << c.desktop;
}

TEST(WindowGeometry, WindowAndFrameNeverExceedTheDesktop) {
    const Frame frames[] = {{}, {20, 1, 5, 1}, {1, 1, 1, 1}, {37, 0, 0, 0}, {30, 4, 4, 4}};
    for (const Frame& f : frames) {
        for (int w = 200; w <= 4000; w += 37) {
            for (int h = 150; h <= 2500; h += 29) {
                Size s = default_window_size(w, h, f);
                ASSERT_LE(s.w + f.left + f.right, w) << w << " x " << h;
                ASSERT_LE(s.h + f.top + f.bottom, h) << w << " x " << h;
                ASSERT_EQ(s.w * 3, s.h * 4) << w << " x " << h;
            }
        }
    }
}

TEST(WindowGeometry, AskedScaleShrinksToTheLargestMultipleThatFitsWithItsFrame) {
    struct Case {
        const char* desktop;
        int scale;
        int usable_w, usable_h;
        Frame frame;
        int fits;
    };
    constexpr Frame kOpenbox = {20, 1, 5, 1};
    const Case cases[] = {
        {"--scale 3 on 1024 x 768", 3, 1024, 768, {}, 1},
        {"--scale 3 on 1024 x 768 under openbox", 3, 1024, 768, kOpenbox, 1},
        {"--scale 2 on 1280 x 1024, no frame", 2, 1280, 1024, {}, 2},
        {"--scale 2 on 1280 x 1024 under openbox", 2, 1280, 1024, kOpenbox, 1},
        {"--scale 2 on 2560 x 1440 under openbox", 2, 2560, 1440, kOpenbox, 2},
        {"--scale 16 on 3840 x 2160", 16, 3840, 2160, {}, 4},
        {"--scale 1 on 320 x 240: never below 1", 1, 320, 240, {}, 1},
        {"--scale 3 on an unknown desktop", 3, 0, 0, {}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitting_scale(c.scale, c.usable_w, c.usable_h, c.frame), c.fits) << c.desktop;
    EXPECT_EQ(scale_note(3, 1, 1024, 768),
              "nascora: --scale 3 does not fit the 1024 x 768 desktop; the window opens at "
              "--scale 1, 640 x 480");
}

TEST(WindowGeometry, WindowIsCentredWithItsFrame) {
    struct Case {
        Rect usable;
        Size size;
        Frame frame;
        Rect window;
    };
    const Case cases[] = {
        {{0, 0, 640, 480}, {604, 453}, {20, 1, 5, 1}, {18, 21, 604, 453}},
        {{0, 0, 1280, 1024}, {1276, 957}, {20, 1, 5, 1}, {2, 41, 1276, 957}},
        {{0, 27, 1920, 1053}, {1280, 960}, {37, 0, 0, 0}, {320, 92, 1280, 960}},
        {{0, 0, 320, 240}, {320, 240}, {}, {0, 0, 320, 240}},
        // Too large for the desktop: the frame's top left stays on it.
        {{0, 0, 600, 400}, {640, 480}, {20, 1, 1, 1}, {1, 20, 640, 480}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centred_window(c.usable, c.size, c.frame), c.window)
            << c.usable.w << " x " << c.usable.h;
}

TEST(WindowGeometry, LetterboxIsTheLargestCentred4To3Area) {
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

TEST(WindowGeometry, LetterboxStaysInsideAndKeepsTheShape) {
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

TEST(WindowGeometry, IntermediateIsTheSmallestWholeMultipleCoveringTheTarget) {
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
