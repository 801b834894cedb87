// SPDX-License-Identifier: MIT
// The texts kept beside each page's pixels: what stays readable, what takes
// a text away, and what putimage brings back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/text.h"
#include "support/pixels.h"

namespace nascora {
namespace {

using testing::bounds_of_color;
using testing::Box;

std::vector<std::string> strings(const Framebuffer& fb, int page = 0) {
    std::vector<std::string> texts;
    for (const ShownText& t : fb.texts(page).shown()) texts.push_back(t.text);
    return texts;
}

using Strings = std::vector<std::string>;

// The glyph box holds every pixel the text sets, and no row or column
// without one: checked on a blank page for both fonts, several sizes,
// blanks at either end and texts whose glyphs or rows the screen cuts off.
TEST(GlyphBox, IsTheBoundsOfThePixelsTheTextSets) {
    struct Case {
        int font, size, x, y;
        const char* text;
    } cases[] = {
        {0, 1, 150, 84, "INSTRUCTION                   "},
        {0, 1, 75, 128, "                   Set in menu husband's "},
        {0, 1, 319, 100, "___________"},
        {0, 2, 44, 96, "GIRL"},
        {0, 3, 600, 330, "cut by the edges"},
        {0, 1, -16, -3, "gyp"},  // whole glyphs and rows cut off
        {1, 3, 200, 22, "Nascora ?"},
        {1, 7, 100, 238, "Nascora ?"},
    };
    for (const Case& c : cases) {
        Framebuffer fb;
        fb.set_color(15);
        fb.set_text_style(c.font, c.size);
        fb.out_text(c.x, c.y, c.text);
        Box drawn = bounds_of_color(fb.page(0), 15);
        PixelBox box = text::glyph_box(fb.state().text, c.x, c.y, c.text);
        EXPECT_EQ((Box{box.left, box.top, box.right, box.bottom}), drawn) << c.text;
    }
    TextStyle style;
    EXPECT_TRUE(text::glyph_box(style, 10, 10, "      ").empty());
    EXPECT_TRUE(text::glyph_box(style, 700, 10, "off the screen").empty());
}

TEST(PageTexts, KeepWhatWasDrawnWithItsStyleColourAndBox) {
    Framebuffer fb;
    fb.set_color(12);
    fb.set_text_justify(0, 1);
    fb.out_text(150, 98, "HUSBAND'S BIRTHDAY (Month)    ");
    fb.set_text_style(0, 2);
    fb.set_color(7);
    fb.out_text(300, 200, "  Good luck !");
    fb.out_text(10, 10, std::string(30, ' ').c_str());  // blanks only: nothing
    std::vector<ShownText> texts = fb.texts(0).shown();
    ASSERT_EQ(texts.size(), 2u);
    const ShownText& label = texts[0];
    EXPECT_EQ(label.text, "HUSBAND'S BIRTHDAY (Month)");
    EXPECT_EQ(label.font, 0);
    EXPECT_EQ(label.size, 1);
    EXPECT_EQ(label.colour, 12);
    Box lit = bounds_of_color(fb.page(0), 12);
    EXPECT_EQ((Box{label.left, label.top, label.right, label.bottom}), lit);
    EXPECT_EQ(texts[1].text, "Good luck !") << "blanks at either end dropped";
    EXPECT_EQ(texts[1].size, 2);
    EXPECT_EQ(texts[1].colour, 7);
    EXPECT_TRUE(fb.texts(1).empty()) << "each page keeps its own";
}

// What a sighted reader can still read: drawing that covers a text takes it
// away, drawing beside it or thin lines over it do not.
TEST(PageTexts, FillsAndTextsOverATextTakeItAwayThinLinesDoNot) {
    struct Case {
        const char* what;
        void (*draw)(Framebuffer&);
        Strings after;
    } cases[] = {
        {"a bar over part of it", [](Framebuffer& fb) { fb.bar(120, 0, 130, 349); }, {}},
        {"a bar beside it", [](Framebuffer& fb) { fb.bar(0, 110, 639, 349); }, {"Husband:"}},
        {"a bar over its blanks only",
         [](Framebuffer& fb) { fb.bar(165, 90, 300, 110); },
         {"Husband:"}},
        {"a bar over the empty row of its characters under it",
         [](Framebuffer& fb) { fb.bar(0, 104, 639, 104); },
         {"Husband:"}},
        {"cleardevice", [](Framebuffer& fb) { fb.clear(); }, {}},
        {"a filled polygon over it",
         [](Framebuffer& fb) {
             const int16_t points[] = {110, 90, 130, 90, 130, 110, 110, 110};
             fb.fill_poly(4, points);
         },
         {}},
        {"another text over it", [](Framebuffer& fb) { fb.out_text(104, 98, "other"); }, {"other"}},
        {"a line across it", [](Framebuffer& fb) { fb.line(120, 45, 120, 264); }, {"Husband:"}},
        {"a thick rectangle round it",
         [](Framebuffer& fb) {
             fb.set_line_style(0, 0, 3);
             fb.rectangle(98, 95, 150, 106);
         },
         {"Husband:"}},
        {"a pixel on it", [](Framebuffer& fb) { fb.put_pixel(101, 100, 14); }, {"Husband:"}},
    };
    for (const Case& c : cases) {
        Framebuffer fb;
        fb.out_text(100, 97, "Husband:     ");  // glyphs from x = 100 to 163
        c.draw(fb);
        EXPECT_EQ(strings(fb), c.after) << c.what;
    }
}

TEST(PageTexts, AShadowOrBoldCopyAPixelAwayIsOneText) {
    Framebuffer fb;
    fb.set_text_style(0, 2);
    fb.set_text_justify(1, 1);
    fb.set_color(15);
    fb.out_text(68, 104, "BOY");
    fb.set_color(1);
    fb.out_text(69, 105, "BOY");
    std::vector<ShownText> texts = fb.texts(0).shown();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].colour, 1) << "the colour on top";
    Box both = testing::bounds(fb.page(0), [](uint8_t c) { return c != 0; });
    EXPECT_EQ((Box{texts[0].left, texts[0].top, texts[0].right, texts[0].bottom}), both);

    fb.out_text(71, 104, "BOY");  // three pixels away: a text of its own over it
    fb.out_text(68, 104, "BOX");
    EXPECT_EQ(strings(fb), Strings{"BOX"});
}

// The instruction window's heading and its underline, one pixel lower:
// their characters' boxes overlap, their glyphs' do not.
TEST(PageTexts, AnUnderlineAPixelLowerLeavesTheHeading) {
    Framebuffer fb;
    fb.set_text_justify(1, 1);
    fb.out_text(319, 100, "INSTRUCTION");
    fb.out_text(319, 101, "___________");
    EXPECT_EQ(strings(fb), (Strings{"INSTRUCTION", "___________"}));
}

// The instruction window's way: save the area, cover it, put it back.
TEST(SavedImages, PutimageBringsBackTheTextsSavedWithThePixels) {
    Framebuffer fb;
    fb.set_text_justify(0, 1);
    fb.out_text(150, 98, "HUSBAND'S BIRTHDAY (Month)");
    fb.out_text(374, 98, "May");
    fb.out_text(150, 300, "below the window");
    std::vector<ShownText> before = fb.texts(0).shown();
    std::vector<uint8_t> buffer(Framebuffer::image_size(60, 89, 579, 219));
    fb.get_image(60, 89, 579, 219, buffer.data());
    fb.set_fill_style(1, 3);
    fb.bar(60, 89, 579, 219);
    fb.out_text(75, 112, "This program gives You a chance");
    EXPECT_EQ(strings(fb), (Strings{"below the window", "This program gives You a chance"}));

    fb.put_image(60, 89, buffer.data());
    std::vector<ShownText> after = fb.texts(0).shown();
    ASSERT_EQ(after.size(), before.size());
    for (const ShownText& t : before) {
        bool found = false;
        for (const ShownText& a : after)
            found |= a.text == t.text && a.colour == t.colour && a.left == t.left &&
                     a.top == t.top && a.right == t.right && a.bottom == t.bottom;
        EXPECT_TRUE(found) << t.text;
    }
}

// The graph cursor's way: a one-pixel strip saved, a line drawn over it,
// the strip put back; the text it crossed reads on throughout.
TEST(SavedImages, ACursorStripCrossingATextLeavesItReadable) {
    Framebuffer fb;
    fb.out_text(100, 97, "Husband:");
    std::vector<uint8_t> buffer(Framebuffer::image_size(120, 45, 120, 264));
    for (int x = 100; x < 164; ++x) {
        fb.get_image(x, 45, x, 264, buffer.data());
        fb.set_color(14);
        fb.line(x, 45, x, 264);
        EXPECT_EQ(strings(fb), Strings{"Husband:"}) << "under the line at " << x;
        fb.put_image(x, 45, buffer.data());
    }
    EXPECT_EQ(strings(fb), Strings{"Husband:"});
}

// A text that reaches out of the saved rectangle comes back only when its
// pixels outside were left alone; pixels put elsewhere take their texts
// along; pixels nothing is known of take away what they cover.
TEST(SavedImages, PartlySavedMovedOrUnknownPixels) {
    auto saved_over_part = [](Framebuffer& fb, std::vector<uint8_t>& buffer) {
        fb.out_text(100, 100, "Husband:");  // x 100 to 163
        buffer.resize(Framebuffer::image_size(90, 90, 130, 120));
        fb.get_image(90, 90, 130, 120, buffer.data());
    };
    std::vector<uint8_t> buffer;
    {
        Framebuffer fb;
        saved_over_part(fb, buffer);
        fb.bar(90, 90, 130, 120);  // the saved part only
        fb.put_image(90, 90, buffer.data());
        EXPECT_EQ(strings(fb), Strings{"Husband:"}) << "the rest stood, the part came back";
    }
    {
        Framebuffer fb;
        saved_over_part(fb, buffer);
        fb.set_fill_style(1, 2);
        fb.bar(90, 90, 200, 120);  // the rest as well
        fb.put_image(90, 90, buffer.data());
        EXPECT_EQ(strings(fb), Strings{}) << "only a piece of it came back";
    }
    {
        Framebuffer fb;
        fb.out_text(100, 100, "Wife:");
        buffer.resize(Framebuffer::image_size(90, 90, 200, 120));
        fb.get_image(90, 90, 200, 120, buffer.data());
        fb.put_image(300, 200, buffer.data());
        std::vector<ShownText> texts = fb.texts(0).shown();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1].text, "Wife:");
        EXPECT_EQ(texts[1].left, texts[0].left + 210) << "moved with its pixels";
        EXPECT_EQ(texts[1].top, texts[0].top + 110);

        fb.forget_image(buffer.data());  // released: what it held is not known any more
        fb.put_image(300, 200, buffer.data());
        EXPECT_EQ(strings(fb), Strings{"Wife:"});
    }
}

}  // namespace
}  // namespace nascora
