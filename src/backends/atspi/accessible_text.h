// SPDX-License-Identifier: MIT
// A text as a screen reader walks it: by characters, words and lines,
// counted in characters (not bytes) as the accessibility bus counts them.
#pragma once

#include <string>
#include <vector>

namespace nascora {

class AccessibleText {
public:
    enum class Unit { character, word, line };
    struct Range {
        int start = 0, end = 0;  // characters, end past the last
        bool operator==(const Range&) const = default;
    };

    AccessibleText() = default;
    // The lines, one after the other, each but the last ending in "\n".
    explicit AccessibleText(const std::vector<std::string>& lines);

    const std::string& text() const { return text_; }
    int characters() const { return static_cast<int>(starts_.size()); }
    // The characters from `start` to `end` (-1: to the end), as UTF-8.
    std::string between(int start, int end) const;
    // The character at `offset`, 0 past the end.
    char32_t at(int offset) const;
    // The unit that holds `offset`: a word with the blanks after it, a
    // line with its "\n". Empty past the end.
    Range around(int offset, Unit unit) const;

private:
    size_t byte_of(int offset) const;

    std::string text_;
    std::vector<size_t> starts_;  // each character's first byte
};

}  // namespace nascora
