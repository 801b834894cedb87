// SPDX-License-Identifier: MIT
// SDL keyboard events turned into the (character code, scan code) pairs a
// PC keyboard reports. Uses SDL's key constants only, no SDL calls, so the
// tables can be checked without a display.
#pragma once

#include <SDL_keyboard.h>

#include <optional>
#include <string>

#include "backends/desktop/typed_text.h"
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

}  // namespace nascora
