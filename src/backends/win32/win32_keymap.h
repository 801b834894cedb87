// SPDX-License-Identifier: MIT
// Windows' key messages turned into the (character code, scan code) pairs a
// PC keyboard reports, by the same rules as the SDL window's table. Plain
// numbers in, no Windows header, so that the table is checked anywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/pc_keys.h"

namespace nascora::win32 {

// A WM_KEYDOWN or WM_SYSKEYDOWN: its virtual key, and from its lParam the
// keyboard's scan code (bits 16 to 23) and whether it is one of the
// extended keys (bit 24: the grey arrows and navigation keys, the keypad's
// Enter), with the modifiers held as it came.
struct KeyPress {
    unsigned virtual_key;
    unsigned scan;
    bool extended;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool windows = false;
    bool num_lock = false;
};

// The parts of a key message's lParam.
constexpr unsigned scan_of(uintptr_t lparam) {
    return (lparam >> 16) & 0xFF;
}
constexpr bool extended_of(uintptr_t lparam) {
    return (lparam >> 24) & 1;
}
// Bit 30: the key was down already, a repeat.
constexpr bool repeat_of(uintptr_t lparam) {
    return (lparam >> 30) & 1;
}

// The key a press gives the program, or nothing when it types a character
// (that arrives as WM_CHAR) or means nothing to a PC: Enter, Esc,
// Backspace, Tab, the function keys, the extended keys, the keypad's
// navigation keys with Num Lock off, and Ctrl with a letter of the layout
// in use (not with Alt too: Ctrl+Alt is AltGr, which types characters).
std::optional<pc_keys::Key> key_of_press(const KeyPress& press);

// Alt+Enter switches between window and full screen, and so does F11 alone
// or with Shift; the program never sees either.
bool toggles_full_screen(const KeyPress& press);

// PrtSc saves the picture, and so does Ctrl+F5 (not with Alt); the program
// never sees either.
bool saves_picture(const KeyPress& press);

// What one typed character (a WM_CHAR, or a pair of them for a character
// beyond U+FFFF) gives the program, by the SDL window's rule for typed
// text: ASCII and Latin-1 as themselves, the stand-in for any other
// printable character, nothing for a control character (those come as key
// presses).
std::string typed_characters(char32_t point);

}  // namespace nascora::win32
