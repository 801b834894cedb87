// SPDX-License-Identifier: MIT
#include "backends/headless/script_encoding.h"

namespace nascora {

namespace {

// Turns a byte stream that arrives in pieces of any size into UTF-8. Bytes gather in start_ until
// decide() can settle form_ from the mark; from then on add() passes them through or hands them to
// utf16_text(), which carries an odd byte and an unpaired first surrogate over to the next call.
// finish() has to come last, since it settles a form still unknown and flushes those leftovers.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

bool starts(std::string_view text, std::string_view mark) {
    return text.substr(0, mark.size()) == mark;
}

// True while `text` could still grow into `mark`.
bool could_become(std::string_view text, std::string_view mark) {
    // A text as long as the mark has nothing left to wait for and answers false; an empty text
    // answers true.
    return text.size() < mark.size() && mark.substr(0, text.size()) == text;
}

}  // namespace

std::string ScriptDecoder::add(std::string_view bytes) {
    if (form_ != Form::unknown)
        return form_ == Form::as_is ? std::string(bytes) : utf16_text(bytes);
    start_.append(bytes);
    return decide(false);
}

std::string ScriptDecoder::finish() {
    std::string out = form_ == Form::unknown ? decide(true) : std::string();
    if (form_ == Form::utf16_le || form_ == Form::utf16_be) {
        // An odd byte and an unpaired first half left together still give a single U+FFFD.
        if (high_half_ || !odd_byte_.empty()) put(kReplacement, out);
        high_half_ = 0;
        odd_byte_.clear();
    }
    return out;
}

std::string ScriptDecoder::decide(bool at_end) {
    std::string_view start = start_;
    // EF or EF BB keeps waiting, while EF 41 is settled at once as unmarked text and passes whole.
    if (!at_end && (could_become(start, kUtf8Mark) || could_become(start, kUtf16LeMark) ||
                    could_become(start, kUtf16BeMark)))
        return {};
    std::string rest;
    if (starts(start, kUtf8Mark)) {
        form_ = Form::as_is;
        rest = start.substr(kUtf8Mark.size());
    } else if (starts(start, kUtf16LeMark)) {
        // Set before the call below, since utf16_text() reads form_ for the byte order.
        form_ = Form::utf16_le;
        rest = utf16_text(start.substr(kUtf16LeMark.size()));
    } else if (starts(start, kUtf16BeMark)) {
        form_ = Form::utf16_be;
        rest = utf16_text(start.substr(kUtf16BeMark.size()));
    } else {
        form_ = Form::as_is;
        rest = start;
    }
    start_.clear();
    return rest;
}

std::string ScriptDecoder::utf16_text(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    auto unit_at = [&](unsigned char a, unsigned char b) -> char16_t {
        return form_ == Form::utf16_le ? char16_t(a | b << 8) : char16_t(a << 8 | b);
    };
    auto take = [&](char16_t unit) {
        if (high_half_) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                // In hex, D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600.
                put(0x10000 + ((char32_t(high_half_) - 0xD800) << 10) + (unit - 0xDC00), out);
                high_half_ = 0;
                return;
            }
            // The current unit is not used up here: D83D 0041 yields U+FFFD and then A.
            put(kReplacement, out);  // a first half alone
            high_half_ = 0;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            high_half_ = unit;
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
            put(kReplacement, out);  // a second half alone
        else
            put(unit, out);
    };
    // The byte kept from the previous piece pairs with the first of this one, so the loop then
    // starts at 1.
    if (!odd_byte_.empty() && !bytes.empty()) {
        take(unit_at(static_cast<unsigned char>(odd_byte_[0]),
                     static_cast<unsigned char>(bytes[0])));
        odd_byte_.clear();
        i = 1;
    }
    for (; i + 1 < bytes.size(); i += 2)
        take(unit_at(static_cast<unsigned char>(bytes[i]),
                     static_cast<unsigned char>(bytes[i + 1])));
    if (i < bytes.size()) odd_byte_ = bytes.substr(i);
    return out;
}

// The lead byte tells the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
void ScriptDecoder::put(char32_t point, std::string& out) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | point >> 6);
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | point >> 12);
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | point >> 18);
        out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace nascora
