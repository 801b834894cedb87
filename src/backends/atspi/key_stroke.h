// SPDX-License-Identifier: MIT
// A key pressed or released in the window, as the desktop's keyboard gave
// it: what a screen reader listening on the accessibility bus is shown
// before the program is, so that it can take the keys that are its own.
#pragma once

#include <cstdint>
#include <string>

namespace nascora {

struct KeyStroke {
    bool press = true;     // else released
    uint32_t keysym = 0;   // the X keysym
    uint32_t state = 0;    // the modifiers' mask, as X gives it
    uint16_t keycode = 0;  // the hardware's code, as X gives it
    uint32_t time_ms = 0;  // the X server's time
    std::string text;      // the character typed, else the keysym's name ("Insert", "KP_Enter")
};

}  // namespace nascora
