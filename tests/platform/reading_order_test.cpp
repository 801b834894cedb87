// SPDX-License-Identifier: MIT
// The order a reader takes a page's texts in: lines top to bottom, texts on
// a line left to right, a column beside another read whole.
#include "platform/reading_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nascora {
namespace {

// An 8x8-font text of one line, its glyphs from (left, top) on.
ShownText text(const std::string& s, int left, int top, int height = 8) {
    return {s, 0, 1, 15, left, top, left + 8 * static_cast<int>(s.size()) - 1, top + height - 1};
}

std::vector<std::vector<std::string>> lines_of(const std::vector<ShownText>& texts) {
    std::vector<std::vector<std::string>> lines;
    for (const TextLine& line : reading_lines(texts)) {
        lines.emplace_back();
        for (const ShownText& t : line.texts) lines.back().push_back(t.text);
    }
    return lines;
}

using Lines = std::vector<std::vector<std::string>>;

TEST(ReadingOrder, LinesTopToBottomTextsOnALineLeftToRight) {
    EXPECT_EQ(lines_of({text("May", 374, 95), text("below", 150, 300), text("HUSBAND'S", 150, 94),
                        text("M E N U", 290, 66)}),
              (Lines{{"M E N U"}, {"HUSBAND'S", "May"}, {"below"}}));
    EXPECT_TRUE(reading_lines({}).empty());
}

// A table's rows stay rows even where the labels are short and the gap to
// the values is wide: label and value stand on one line.
TEST(ReadingOrder, ATablesLabelsAndValuesAreNotTwoColumns) {
    EXPECT_EQ(lines_of({text("MAKE PICTURE", 150, 192), text("RETURN to make", 374, 192),
                        text("EXIT", 150, 220), text("RETURN to make", 374, 220)}),
              (Lines{{"MAKE PICTURE", "RETURN to make"}, {"EXIT", "RETURN to make"}}));
}

// The graph's scale labels at the left and its side panel at the right,
// their lines interleaved in height, are read one column after the other,
// and the lines across the whole width below them after both.
TEST(ReadingOrder, AColumnBesideAnotherIsReadWhole) {
    std::vector<ShownText> page = {
        text("100%", 98, 50),
        text("BOY", 44, 96, 16),
        text("50/50", 90, 150),
        text("GIRL", 36, 196, 16),
        text("100%", 98, 250),
        text("Husband:", 539, 85),
        text("10", 529, 95),
        text("May", 549, 95),
        text("Wife:", 539, 125),
        text("23", 529, 135),
        text("August", 549, 135),
        text(std::string(62, 'b'), 71, 305),
        text(std::string(51, 's'), 115, 340),
    };
    std::vector<TextLine> lines = reading_lines(page);
    EXPECT_EQ(lines_of(page), (Lines{{"100%"},
                                     {"BOY"},
                                     {"50/50"},
                                     {"GIRL"},
                                     {"100%"},
                                     {"Husband:"},
                                     {"10", "May"},
                                     {"Wife:"},
                                     {"23", "August"},
                                     {std::string(62, 'b')},
                                     {std::string(51, 's')}}));
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0].column, lines[4].column);
    EXPECT_NE(lines[0].column, 0);
    EXPECT_EQ(lines[5].column, lines[8].column);
    EXPECT_NE(lines[5].column, lines[0].column);
    EXPECT_EQ(lines[9].column, 0) << "the banner runs across the page";
}

}  // namespace
}  // namespace nascora
