// SPDX-License-Identifier: MIT
#include "platform/pc_keys.h"

#include <cstring>
#include <initializer_list>

namespace nascora::pc_keys {

namespace {

// Rows of a US keyboard with the scan code of their first key, unshifted
// and shifted.
struct KeyRow {
    const char* plain;
    const char* shifted;
    uint8_t first_scan;
};

constexpr KeyRow kRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

}  // namespace

uint8_t scan_code_of(char c) {
    if (c == ' ') return kSpace.scan;
    if (c == 13) return kEnter.scan;
    if (c == 27) return kEsc.scan;
    if (c == 8) return kBackspace.scan;
    if (c == 9) return kTab.scan;
    if (c == 0) return 0;
    for (const KeyRow& row : kRows) {
        for (const char* keys : {row.plain, row.shifted}) {
            const char* at = std::strchr(keys, c);
            if (at) return static_cast<uint8_t>(row.first_scan + (at - keys));
        }
    }
    return 0;
}

}  // namespace nascora::pc_keys
