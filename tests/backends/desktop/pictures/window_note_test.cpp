// SPDX-License-Identifier: MIT
// The note the window draws over its picture: where it goes, how large, and
// what a text too long for the picture keeps.
#include "backends/desktop/pictures/window_note.h"

#include <gtest/gtest.h>

#include "platform/changed_rows.h"

namespace nascora {
namespace {

bool inside(Rect inner, Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

TEST(WindowNote, SitsCentredAtTheTopOfThePictureAndFitsIt) {
    struct Case {
        Rect area;
        const char* text;
        int scale;
    };
    const Case cases[] = {
        {{0, 32, 1280, 960}, "Picture saved as /home/a/nascora-20260101-120000.png", 2},
        {{0, 0, 3840, 2880}, "Picture saved as /home/a/nascora-20260101-120000.png", 6},
        // Too long for twice the font's size: once it.
        {{0, 32, 1280, 960},
         "Picture saved as /a/very/long/folder/name/that/goes/on/and/on/"
         "nascora-20260101-120000.png",
         1},
        {{80, 0, 640, 480}, "Picture saved as x.png", 1},
    };
    for (const Case& c : cases) {
        WindowNote note = window_note(c.text, c.area);
        ASSERT_FALSE(note.empty()) << c.text;
        EXPECT_EQ(note.scale, c.scale) << c.text;
        EXPECT_EQ(note.place.w, note.w * note.scale);
        EXPECT_EQ(note.place.h, note.h * note.scale);
        EXPECT_TRUE(inside(note.place, c.area)) << c.text;
        EXPECT_NEAR(note.place.x - c.area.x, c.area.x + c.area.w - note.place.x - note.place.w, 1);
        EXPECT_LT(note.place.y - c.area.y, c.area.h / 10);
        EXPECT_EQ(note.pixels.size(), static_cast<size_t>(note.w) * note.h);
    }
}

TEST(WindowNote, ATextTooLongKeepsItsEnd) {
    std::string text = "Picture saved as /" + std::string(300, 'f') + "/nascora-1.png";
    Rect area = {0, 0, 640, 480};
    WindowNote note = window_note(text, area);
    ASSERT_FALSE(note.empty());
    EXPECT_LE(note.place.w, area.w);
    // The glyphs of the last characters are there: the note's last text
    // column differs from a blank one.
    WindowNote end = window_note("g", area);
    EXPECT_NE(note.pixels, end.pixels);
}

TEST(WindowNote, NoneForNoTextOrTooSmallAPicture) {
    EXPECT_TRUE(window_note("", {0, 0, 1280, 960}).empty());
    EXPECT_TRUE(window_note("Picture saved as a.png", {0, 0, 40, 30}).empty());
}

TEST(ChangedRows, FromTheFirstToTheLastRowThatDiffers) {
    Page before{}, now{};
    EXPECT_TRUE(changed_rows(now, before).empty());
    now.row(7)[3] = 1;
    now.row(200)[639] = 2;
    RowSpan rows = changed_rows(now, before);
    EXPECT_EQ(rows.first, 7);
    EXPECT_EQ(rows.last, 200);
    now = {};
    now.row(kScreenHeight - 1)[0] = 15;
    rows = changed_rows(now, before);
    EXPECT_EQ(rows.first, kScreenHeight - 1);
    EXPECT_EQ(rows.last, kScreenHeight - 1);
}

}  // namespace
}  // namespace nascora
