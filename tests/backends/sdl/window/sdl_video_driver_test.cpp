// SPDX-License-Identifier: MIT
// A video driver that shows nothing counts as no window, unless asked for.
#include "backends/sdl/window/sdl_video_driver.h"

#include <gtest/gtest.h>

namespace nascora {
namespace {

TEST(SdlVideoDriver, StandInDriversCountOnlyWhenAskedForByName) {
    struct Case {
        const char* driver;
        const char* requested;
        bool refused;
    };
    const Case cases[] = {
        {"x11", nullptr, false},
        {"wayland", "", false},
        {"KMSDRM", nullptr, false},
        {"offscreen", nullptr, true},  // what SDL falls back on without a display
        {"dummy", nullptr, true},
        {"evdev", nullptr, true},
        {"offscreen", "", true},
        {"offscreen", "offscreen", false},
        {"dummy", "DUMMY", false},      // SDL reads the variable in any case
        {"dummy", "x11,dummy", false},  // a list of drivers to try
        {"offscreen", "x11,wayland", true},
        {"offscreen", "offscreen2", true},  // whole names only
        {"dummy", "dumm", true},
        {nullptr, nullptr, true},  // no driver at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(unwanted_stand_in_driver(c.driver, c.requested), c.refused)
            << (c.driver ? c.driver : "(none)") << " / " << (c.requested ? c.requested : "(unset)");
}

TEST(SdlVideoDriver, NoWindowSaysWhatIsMissingOrWhatWasTried) {
    const std::string no_display =
        "cannot open a window: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "start Nascora from a desktop session";
    EXPECT_EQ(no_window_reason(nullptr, nullptr, "x11 not available"), no_display);
    EXPECT_EQ(no_window_reason("", "", "x11 not available"), no_display);
    EXPECT_EQ(no_window_reason(":5", nullptr, "no answer"),
              "cannot open a window on DISPLAY=\":5\": no answer");
    EXPECT_EQ(no_window_reason(nullptr, "wayland-0", "no answer"),
              "cannot open a window on WAYLAND_DISPLAY=\"wayland-0\": no answer");
    EXPECT_EQ(no_window_reason(":0", "wayland-1", "no answer"),
              "cannot open a window on WAYLAND_DISPLAY=\"wayland-1\" or DISPLAY=\":0\": no answer");
    // A name is only ever shown quoted, so that it cannot send the terminal
    // an escape sequence nor break the line.
    EXPECT_EQ(no_window_reason("\x1b]0;evil\a:5", "w\x1b[2J\n", "no answer"),
              "cannot open a window on WAYLAND_DISPLAY=\"w\\x1b[2J\\n\" or "
              "DISPLAY=\"\\x1b]0;evil\\x07:5\": no answer");
    // SDL's own words name the drivers SDL_VIDEODRIVER asked for.
    EXPECT_EQ(no_window_reason(":5", nullptr, "x11\x1b[2J\x1b]0;evil\a not available"),
              "cannot open a window on DISPLAY=\":5\": x11\\x1b[2J\\x1b]0;evil\\x07 not "
              "available");
}

// No window with a display named: for the want of file descriptors, or for
// the cause given.
TEST(SdlVideoDriver, AnUnreachedDisplayIsExplainedByItsCause) {
    EXPECT_EQ(unreached_display_detail(2, 5, kDisplayNotReached),
              "too few file descriptors are left to reach it (the limit is 5 open files; raise "
              "it with ulimit -n)");
    EXPECT_EQ(unreached_display_detail(kDescriptorsToReachADisplay, 1024, kDisplayNotReached),
              kDisplayNotReached);
    EXPECT_GE(free_descriptors(kDescriptorsToReachADisplay), kDescriptorsToReachADisplay);
}

}  // namespace
}  // namespace nascora
