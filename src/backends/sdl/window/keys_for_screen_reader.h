// SPDX-License-Identifier: MIT
// Which of the window's events reach the program while a screen reader
// listens to keys: each key the keyboard gives (the X server's key event)
// is shown to the screen reader first, and one it takes goes nowhere else,
// together with what it became in SDL (its press or release, the text it
// typed). Every other event, and every key not taken, reaches the program
// unchanged and in order.
#pragma once

#include <functional>
#include <vector>

#include "backends/atspi/key_stroke.h"

namespace nascora {

// An event of the window's, as far as a screen reader's keys go.
struct WindowEventKind {
    enum { keyboard_key, key_or_text, other } kind = other;
    KeyStroke stroke;  // a keyboard key's
};

class KeysForScreenReader {
public:
    using Taker = std::function<std::vector<bool>(const std::vector<KeyStroke>&)>;
    // For each of `events`, whether it reaches the program; `taken` says
    // which keyboard keys the screen reader took, all of them asked at once.
    std::vector<bool> reaching(const std::vector<WindowEventKind>& events, const Taker& taken);

private:
    // A key taken in one pump may have its text come in the next.
    bool dropping_ = false;
};

}  // namespace nascora
