// SPDX-License-Identifier: MIT
// Cutting the page the way a reader's eye does: at a wide empty strip
// between two columns, else at the widest empty band across, until what is
// left is one line. A page holds a few dozen texts at most, so the cuts
// work on their indices with plain insertion sorts.
#include "platform/reading_order.h"

#include <cstdlib>

#include "platform/platform.h"

namespace nascora {

namespace {

// The least empty strip between two columns: six characters of the 8x8
// font, wider than the gap between a menu label and its value.
constexpr int kColumnGap = 48;
// Texts whose middles lie this close in height stand on one line.
constexpr int kSameLine = 2;

using Part = std::vector<int>;  // indices of texts

struct Cutter {
    const std::vector<ShownText>& texts;
    std::vector<TextLine>& lines;
    int columns = 0;

    const ShownText& at(int i) const { return texts[static_cast<size_t>(i)]; }

    // Stable, by the left or the top edge.
    void sort(Part& part, int ShownText::*edge) const {
        for (size_t i = 1; i < part.size(); ++i) {
            int moving = part[i];
            size_t j = i;
            for (; j > 0 && at(part[j - 1]).*edge > at(moving).*edge; --j) part[j] = part[j - 1];
            part[j] = moving;
        }
    }

    // Texts on more than one line.
    bool several_lines(const Part& part) const {
        int lowest_bottom = at(part[0]).bottom, highest_top = at(part[0]).top;
        for (int i : part) {
            if (at(i).bottom < lowest_bottom) lowest_bottom = at(i).bottom;
            if (at(i).top > highest_top) highest_top = at(i).top;
        }
        return highest_top > lowest_bottom;
    }

    // Two columns are two stacks of lines with an empty strip between them
    // and no line running across from one to the other: a table's label and
    // value, on one line, are not two columns.
    bool are_columns(const Part& left, const Part& right) const {
        if (left.size() < 2 || right.size() < 2) return false;
        if (!several_lines(left) || !several_lines(right)) return false;
        for (int a : left)
            for (int b : right)
                if (std::abs(at(a).top + at(a).bottom - at(b).top - at(b).bottom) <= 2 * kSameLine)
                    return false;
        return true;
    }

    // The widest empty strip along `edge` (left: between columns, top:
    // across), sorted by it; 0 when there is none. Columns must be columns.
    size_t widest_gap(Part& part, bool across) const {
        int ShownText::*edge = across ? &ShownText::left : &ShownText::top;
        int ShownText::*far = across ? &ShownText::right : &ShownText::bottom;
        sort(part, edge);
        size_t best = 0;
        int widest = across ? kColumnGap - 1 : -1;
        int reach = at(part[0]).*far;
        for (size_t i = 1; i < part.size(); ++i) {
            int gap = at(part[i]).*edge - reach - 1;
            if (gap > widest) {
                Part first(part.begin(), part.begin() + static_cast<long>(i));
                Part second(part.begin() + static_cast<long>(i), part.end());
                if (!across || are_columns(first, second)) {
                    widest = gap;
                    best = i;
                }
            }
            if (at(part[i]).*far > reach) reach = at(part[i]).*far;
        }
        return best;
    }

    void cut(Part part, int column) {
        if (part.empty()) return;
        for (bool across : {true, false}) {
            if (part.size() < 2) break;
            size_t at_gap = widest_gap(part, across);
            if (at_gap == 0) continue;
            Part second(part.begin() + static_cast<long>(at_gap), part.end());
            part.resize(at_gap);
            int first_column = across ? ++columns : column;
            int second_column = across ? ++columns : column;
            cut(std::move(part), first_column);
            cut(std::move(second), second_column);
            return;
        }
        sort(part, &ShownText::left);
        TextLine line;
        line.column = column;
        for (int i : part) line.texts.push_back(at(i));
        lines.push_back(std::move(line));
    }
};

}  // namespace

std::vector<TextLine> reading_lines(std::vector<ShownText> texts) {
    std::vector<TextLine> lines;
    Part all;
    for (size_t i = 0; i < texts.size(); ++i) all.push_back(static_cast<int>(i));
    Cutter{texts, lines}.cut(std::move(all), 0);
    return lines;
}

std::vector<TextLine> visible_lines() {
    const Framebuffer& fb = framebuffer();
    return reading_lines(fb.texts(fb.visual_page()).shown());
}

std::vector<ShownText> visible_texts() {
    std::vector<ShownText> texts;
    for (TextLine& line : visible_lines())
        for (ShownText& t : line.texts) texts.push_back(std::move(t));
    return texts;
}

}  // namespace nascora
