// SPDX-License-Identifier: MIT
#include "backends/desktop/typed_text.h"

#include <cstdint>

namespace nascora {

std::string single_byte_characters(const char* utf8) {
    std::string bytes;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        // The length of the sequence from its lead byte; a stray
        // continuation byte or an invalid lead is skipped alone.
        int length = *s < 0x80             ? 1
                     : (*s & 0xE0) == 0xC0 ? 2
                     : (*s & 0xF0) == 0xE0 ? 3
                     : (*s & 0xF8) == 0xF0 ? 4
                                           : 0;
        if (length == 0) {
            ++s;
            continue;
        }
        uint32_t point = length == 1 ? *s : *s & (0x7F >> length);
        int taken = 1;
        while (taken < length && (s[taken] & 0xC0) == 0x80)
            point = point << 6 | (s[taken++] & 0x3F);
        s += taken;
        if (taken < length) continue;  // cut short by the next lead byte or the end
        constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        bool encoded_too_long = point < kLeast[length];
        bool not_a_character = (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF;
        if (encoded_too_long || not_a_character) continue;
        if ((point >= 0x20 && point < 0x7F) || (point >= 0xA0 && point <= 0xFF))
            bytes.push_back(static_cast<char>(point));
        else if (point >= 0xA0)
            bytes.push_back(kStandInCharacter);
    }
    return bytes;
}

}  // namespace nascora
