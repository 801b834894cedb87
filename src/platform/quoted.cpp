// SPDX-License-Identifier: MIT
#include "platform/quoted.h"

#include <cstdint>

namespace nascora {

namespace {

// Turns arbitrary bytes into printable one-line text in two ways. The as_text pair and
// in_windows_quotes share escaped_text, which walks the value from the front and asks
// printable_utf8_length whether a byte from 0x80 up starts a sequence to keep. in_quotes goes byte
// by byte without decoding, so its output is pure ASCII as long as the quote is.
constexpr char kHex[] = "0123456789abcdef";

void add_escaped(std::string& out, unsigned char byte) {
    // Always two digits, high half first: 0x1B becomes \x1b.
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// The length of the valid UTF-8 sequence for a printable character at the
// start of `text`, or 0: overlong forms, surrogates, code points past
// U+10FFFF and the C1 controls are none.
size_t printable_utf8_length(std::string_view text) {
    // Reads the first byte unchecked, so `text` must not be empty; escaped_text calls it only
    // while bytes remain.
    auto at = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = at(0);
    size_t length;
    uint32_t code;
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((at(i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        code = (code << 6) | (at(i) & 0x3F);
    }
    // Indexed by length: E0 80 80 decodes to 0, below the 0x800 that three bytes must reach.
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    if (code <= 0x9F) return 0;  // C1
    return length;
}

// as_text's escaping; `backslash` is what a backslash becomes.
std::string escaped_text(std::string_view value, std::string_view backslash) {
    std::string out;
    while (!value.empty()) {
        auto byte = static_cast<unsigned char>(value.front());
        size_t length = 1;
        if (byte >= 0x80) {
            length = printable_utf8_length(value);
            if (length == 0) {
                // The whole of a C1 control's sequence, else the one byte.
                bool c1 = byte == 0xC2 && value.size() > 1 &&
                          static_cast<unsigned char>(value[1]) >= 0x80 &&
                          static_cast<unsigned char>(value[1]) <= 0x9F;
                // Otherwise only one byte is consumed, so decoding resumes at the next: E2 41
                // gives \xe2 and then a plain A.
                size_t bad = c1 ? 2 : 1;
                for (size_t i = 0; i < bad; ++i)
                    add_escaped(out, static_cast<unsigned char>(value[i]));
                value.remove_prefix(bad);
                continue;
            }
            out.append(value.substr(0, length));
        } else if (byte == '\\') {
            out += backslash;
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            add_escaped(out, byte);
        } else {
            out += static_cast<char>(byte);
        }
        value.remove_prefix(length);
    }
    return out;
}

}  // namespace

std::string as_text(std::string_view value) {
    return escaped_text(value, "\\\\");
}

std::string as_windows_text(std::string_view value) {
    return escaped_text(value, "\\");
}

std::string in_windows_quotes(std::string_view value) {
    std::string out = "\"";
    // Quotes are escaped after the other escapes, so the backslash added here is never itself
    // processed. Valid UTF-8 stays readable, unlike in in_quotes.
    for (char c : as_windows_text(value)) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out + '"';
}

std::string in_quotes(std::string_view value, char quote) {
    std::string out(1, quote);
    for (char c : value) {
        auto byte = static_cast<unsigned char>(c);
        // Tested before the switch, so only the chosen quote is escaped; the other kind passes
        // through unchanged.
        if (c == quote) {
            out += '\\';
            out += c;
            continue;
        }
        switch (c) {
            case '\\':
                out += "\\\\";
                // Inside the switch, continue moves on to the next character of the loop, skipping
                // the range test below.
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            default:
                break;
        }
        if (byte < 0x20 || byte >= 0x7F) {
            add_escaped(out, byte);
        } else {
            out += c;
        }
    }
    out += quote;
    return out;
}

}  // namespace nascora
