// Cutting the page the way a reader's eye does: at a wide empty strip
// between two columns, else at the widest empty band across, until what is
// left is one line.
#include "platform/reading_order.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/platform.h"

namespace nascora {

namespace {

// The least empty strip between two columns: six characters of the 8x8
// font, wider than the gap between a menu label and its value.
constexpr int kColumnGap = 48;
// Texts whose middles lie this close in height stand on one line.
constexpr int kSameLine = 2;

using Texts = std::vector<ShownText>;

int middle2(const ShownText& t) {
    return t.top + t.bottom;  // twice the middle, to stay in integers
}

bool on_one_line(const ShownText& a, const ShownText& b) {
    return std::abs(middle2(a) - middle2(b)) <= 2 * kSameLine;
}

// Texts on more than one line.
bool several_lines(const Texts& texts) {
    int lowest_bottom = texts.front().bottom, highest_top = texts.front().top;
    for (const ShownText& t : texts) {
        lowest_bottom = std::min(lowest_bottom, t.bottom);
        highest_top = std::max(highest_top, t.top);
    }
    return highest_top > lowest_bottom;
}

// Two columns are two stacks of lines with an empty strip between them and
// no line running across from one to the other: a table's label and value,
// on one line, are not two columns.
bool are_columns(const Texts& left, const Texts& right) {
    if (left.size() < 2 || right.size() < 2) return false;
    if (!several_lines(left) || !several_lines(right)) return false;
    for (const ShownText& a : left)
        for (const ShownText& b : right)
            if (on_one_line(a, b)) return false;
    return true;
}

void split(const Texts& texts, bool across, int at, Texts& first, Texts& second) {
    for (const ShownText& t : texts) ((across ? t.left : t.top) < at ? first : second).push_back(t);
}

// Where to cut between columns: the widest strip that does it.
std::optional<int> column_cut(Texts texts) {
    std::sort(texts.begin(), texts.end(),
              [](const ShownText& a, const ShownText& b) { return a.left < b.left; });
    std::optional<int> best;
    int widest = 0;
    int reach = texts.front().right;
    for (size_t i = 1; i < texts.size(); ++i) {
        int gap = texts[i].left - reach - 1;
        if (gap >= kColumnGap && gap > widest) {
            Texts left, right;
            split(texts, true, texts[i].left, left, right);
            if (are_columns(left, right)) {
                widest = gap;
                best = texts[i].left;
            }
        }
        reach = std::max(reach, texts[i].right);
    }
    return best;
}

// Where to cut across: the widest empty band, the highest of equals.
std::optional<int> row_cut(Texts texts) {
    std::sort(texts.begin(), texts.end(),
              [](const ShownText& a, const ShownText& b) { return a.top < b.top; });
    std::optional<int> best;
    int widest = -1;
    int reach = texts.front().bottom;
    for (size_t i = 1; i < texts.size(); ++i) {
        int gap = texts[i].top - reach - 1;
        if (gap >= 0 && gap > widest) {
            widest = gap;
            best = texts[i].top;
        }
        reach = std::max(reach, texts[i].bottom);
    }
    return best;
}

void cut(const Texts& texts, int column, int& columns, std::vector<TextLine>& lines) {
    if (texts.empty()) return;
    if (texts.size() > 1) {
        if (std::optional<int> at = column_cut(texts)) {
            Texts left, right;
            split(texts, true, *at, left, right);
            int left_column = ++columns;
            int right_column = ++columns;
            cut(left, left_column, columns, lines);
            cut(right, right_column, columns, lines);
            return;
        }
        if (std::optional<int> at = row_cut(texts)) {
            Texts above, below;
            split(texts, false, *at, above, below);
            cut(above, column, columns, lines);
            cut(below, column, columns, lines);
            return;
        }
    }
    TextLine line{texts, column};
    std::stable_sort(line.texts.begin(), line.texts.end(),
                     [](const ShownText& a, const ShownText& b) { return a.left < b.left; });
    lines.push_back(std::move(line));
}

}  // namespace

std::vector<TextLine> reading_lines(std::vector<ShownText> texts) {
    std::vector<TextLine> lines;
    int columns = 0;
    cut(texts, 0, columns, lines);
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
