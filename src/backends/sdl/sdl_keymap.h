// SPDX-License-Identifier: MIT
// SDL keyboard events turned into the (character code, scan code) pairs a
// PC keyboard reports. Uses SDL's key constants only, no SDL calls, so the
// tables can be checked without a display.
#pragma once

#include <SDL_keyboard.h>

#include <optional>
#include <string>

#include "platform/pc_keys.h"

namespace nascora {

// The key a key press gives the program, or nothing when the press either
// types a character (that arrives as text input) or means nothing to a PC.
// Enter, Esc, Backspace, Tab, Ctrl with a letter (of the layout in use) and
// the extended keys, the keypad's navigation keys with Num Lock off
// included.
std::optional<pc_keys::Key> key_of_press(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t mod);

// Alt+Enter switches between window and full screen, and so does F11 (alone
// or with Shift), the key most desktop programs use; the program never sees
// either.
bool toggles_full_screen(SDL_Scancode scancode, uint16_t mod);

// PrtSc (with Alt, SysRq) saves the picture, and so does Ctrl+F5, which
// desktops leave to the program where they take PrtSc for themselves; the
// program never sees either.
bool saves_picture(SDL_Scancode scancode, uint16_t mod);

// What a character outside Latin-1 (the euro sign, a letter a dead key
// composed) gives the program: a key like any other, as every key press
// gave one on the PC, and the one a code page gives for a character it
// lacks.
constexpr char kStandInCharacter = '?';

// The one-byte characters of a piece of typed UTF-8 text, one for each
// character: ASCII, Latin-1 for U+00A0 to U+00FF, and the stand-in for
// every other printable character. Control characters, which no key types
// as text, and broken sequences are left out.
std::string single_byte_characters(const char* utf8);

}  // namespace nascora
