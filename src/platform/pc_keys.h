// SPDX-License-Identifier: MIT
// Keys as a PC keyboard reports them: a character code and a scan code.
// Extended keys (arrows, function keys, ...) have character code 0.
#pragma once

#include <cstdint>

namespace nascora::pc_keys {

struct Key {
    uint8_t code;
    uint8_t scan;
};

constexpr Key kEnter = {13, 0x1C};
constexpr Key kEsc = {27, 0x01};
constexpr Key kBackspace = {8, 0x0E};
constexpr Key kTab = {9, 0x0F};
constexpr Key kSpace = {32, 0x39};

constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
constexpr uint8_t kHome = 71, kEnd = 79, kPgUp = 73, kPgDn = 81, kIns = 82, kDel = 83;
constexpr uint8_t kF1 = 59;  // F1 to F10 are 59 to 68
constexpr uint8_t kF11 = 133, kF12 = 134;

constexpr Key extended(uint8_t scan) {
    return {0, scan};
}

// The scan code of the key that types `c` on a US keyboard, 0 if none.
uint8_t scan_code_of(char c);

// The key that types the character `c` (1 to 255).
inline Key character(char c) {
    return {static_cast<uint8_t>(c), scan_code_of(c)};
}

// Ctrl with a letter: character codes 1 to 26.
inline Key control(char letter) {
    char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    return {static_cast<uint8_t>(lower - 'a' + 1), scan_code_of(lower)};
}

}  // namespace nascora::pc_keys
