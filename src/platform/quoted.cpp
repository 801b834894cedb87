// SPDX-License-Identifier: MIT
#include "platform/quoted.h"

namespace nascora {

// Walks the value once, byte by byte, and appends to a string that starts and ends with the quote:
// the quote itself is handled first, then the characters with an escape of their own, and the rest
// go out as hex or unchanged.
std::string in_quotes(std::string_view value, char quote) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(1, quote);
    for (char c : value) {
        auto byte = static_cast<unsigned char>(c);
        if (c == quote) {
            out += '\\';
            out += c;
            continue;
        }
        switch (c) {
            case '\\':
                out += "\\\\";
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
        // Tested on the unsigned copy: where char is signed, byte 0xE9 is -23, whose shift would
        // index kHex with -2.
        if (byte < 0x20 || byte >= 0x7F) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += quote;
    return out;
}

}  // namespace nascora
