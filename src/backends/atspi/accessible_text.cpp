// SPDX-License-Identifier: MIT
#include "backends/atspi/accessible_text.h"

namespace nascora {

// Joins the lines into one UTF-8 string and notes where each character starts, so that offsets
// counted in characters can be turned into byte positions. The constructor fills both members;
// between() and at() look positions up in starts_, and around() walks outward from an offset with
// at() until it meets the unit's ends.
AccessibleText::AccessibleText(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text_ += '\n';
        text_ += lines[i];
    }
    for (size_t b = 0; b < text_.size(); ++b)
        if ((static_cast<unsigned char>(text_[b]) & 0xC0) != 0x80) starts_.push_back(b);
}

// The character count itself is a valid offset and gives the text's size, so a range may end just
// past the last character.
size_t AccessibleText::byte_of(int offset) const {
    if (offset < 0) return 0;
    return offset < characters() ? starts_[offset] : text_.size();
}

std::string AccessibleText::between(int start, int end) const {
    if (end < 0 || end > characters()) end = characters();
    if (start < 0) start = 0;
    if (start >= end) return "";
    return text_.substr(byte_of(start), byte_of(end) - byte_of(start));
}

char32_t AccessibleText::at(int offset) const {
    if (offset < 0 || offset >= characters()) return 0;
    size_t b = starts_[offset];
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text_[i]); };
    unsigned char lead = byte(b);
    int follow = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // The mask keeps the lead byte's payload: for E2 82 AC, 0xE2 & 0x0F is 2, and the two
    // following bytes bring it to 0x20AC.
    char32_t c = follow == 0 ? lead : lead & (0x3F >> follow);
    for (int i = 1; i <= follow && b + i < text_.size(); ++i) c = (c << 6) | (byte(b + i) & 0x3F);
    return c;
}

AccessibleText::Range AccessibleText::around(int offset, Unit unit) const {
    int n = characters();
    if (offset < 0 || offset >= n) return {n, n};
    if (unit == Unit::character) return {offset, offset + 1};
    auto blank = [&](int i) {
        char32_t c = at(i);
        return c == ' ' || c == '\n';
    };
    int start = offset, end = offset;
    if (unit == Unit::line) {
        while (start > 0 && at(start - 1) != '\n') --start;
        while (end < n && at(end) != '\n') ++end;
        return {start, end < n ? end + 1 : end};
    }
    // A word starts after a blank and runs on over the blanks that follow
    // it, up to the next word or the line's end.
    while (start > 0 && !(blank(start - 1) && !blank(start))) --start;
    while (end < n && !blank(end)) ++end;
    while (end < n && at(end) == ' ') ++end;
    // In "ab  cd\n", offset 1 gives {0, 4} and offset 5 gives {4, 7}.
    if (end < n && at(end) == '\n') ++end;
    return {start, end};
}

}  // namespace nascora
