// SPDX-License-Identifier: MIT
// The order a reader takes the texts of a page in: top to bottom, left to
// right, texts side by side on one line together, and a column standing
// beside another (the graph's scale labels and its side panel) read whole
// before the next.
#pragma once

#include <vector>

#include "platform/page_texts.h"

namespace nascora {

struct TextLine {
    std::vector<ShownText> texts;  // left to right
    int column = 0;                // 0 outside any column; lines of one column share a number
};

// The texts as lines in reading order.
std::vector<TextLine> reading_lines(std::vector<ShownText> texts);

// The lines of the visible page.
std::vector<TextLine> visible_lines();

}  // namespace nascora
