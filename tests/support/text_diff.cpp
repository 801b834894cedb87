// SPDX-License-Identifier: MIT
#include "support/text_diff.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace nascora::testing {

namespace {

// Splits both texts into lines, aligns them by their longest common subsequence and prints the
// changed lines with some context around them. A newline ends a line rather than starting another,
// so "a" and "a\n" both give one line and an empty text gives none. Texts can therefore differ and
// still align fully, which line_difference reports in words.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

struct Line {
    char mark;  // ' ', '-' or '+'
    size_t number;
    // Points into the vectors given to edit(), which must outlive the Line.
    const std::string* text;
};

// A shortest edit between the two, from the longest common subsequence.
std::vector<Line> edit(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    size_t n = a.size(), m = b.size();
    // common[i][j] is the longest common subsequence of a from i and b from j. The extra zero row
    // and column stand for an exhausted side, and filling from the end lets the walk below go
    // forwards.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
    std::vector<Line> lines;
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            lines.push_back({' ', i + 1, &a[i]});
            // A tie removes first, so a replaced line shows its "-" before its "+".
            ++i, ++j;
        } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
            lines.push_back({'-', i + 1, &a[i]});
            ++i;
        } else {
            lines.push_back({'+', j + 1, &b[j]});
            ++j;
        }
    }
    return lines;
}

}  // namespace

std::string line_difference(const std::string& expected, const std::string& actual, int context) {
    if (expected == actual) return "";
    std::vector<std::string> a = split_lines(expected), b = split_lines(actual);
    std::vector<Line> lines = edit(a, b);
    std::vector<bool> shown(lines.size(), false);
    for (size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].mark == ' ') continue;
        // Compared before subtracting because size_t would wrap below zero: with context 2, a
        // change at 1 shows from 0, one at 5 from 3 to 7.
        size_t first = k >= static_cast<size_t>(context) ? k - context : 0;
        size_t last = std::min(lines.size() - 1, k + context);
        for (size_t s = first; s <= last; ++s) shown[s] = true;
    }
    std::string out;
    bool gap = false;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (!shown[k]) {
            gap = true;
            continue;
        }
        // Only gaps between printed lines get dots, not one at the start or end.
        if (gap && !out.empty()) out += "  ...\n";
        gap = false;
        out += lines[k].mark;
        out += ' ' + std::to_string(lines[k].number) + ": " + *lines[k].text + '\n';
    }
    // Texts that differ only in a last line's end.
    if (out.empty()) out = "the texts differ only in the newline at the end\n";
    return out;
}

}  // namespace nascora::testing
