// SPDX-License-Identifier: MIT
// Which of the window's events reach the program while a screen reader
// listens to keys: each key the keyboard gives (the X server's key event)
// is shown to the screen reader first, and one it takes goes nowhere else,
// together with what it became in SDL (its press or release, the text it
// typed). Every other event, and every key not taken, reaches the program
// unchanged and in order.
//
// The events are held from the first key whose verdict is still to come,
// so that a key's press reaches the program as soon as its own verdict
// is in, while its release is still with the screen reader.
#pragma once

#include <deque>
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
    // Holds `events`, after those held already; gives the keyboard keys
    // among them, in order, to be shown to the screen reader.
    std::vector<KeyStroke> hold(const std::vector<WindowEventKind>& events);
    // With the verdicts (taken or not) of the next keys held, in order:
    // for the held events now decided, from the first, whether each
    // reaches the program. Those are held no longer.
    std::vector<bool> decided(const std::vector<bool>& verdicts);
    bool holding() const { return !held_.empty(); }

private:
    std::deque<decltype(WindowEventKind::kind)> held_;
    // A key taken may have its text come in a later pump.
    bool dropping_ = false;
};

}  // namespace nascora
