// SPDX-License-Identifier: MIT
// Browser key events turned into the (character code, scan code) pairs a PC
// keyboard reports. Works on the event's `key` and `code` strings alone, so
// the table can be checked without a browser.
#pragma once

#include <string_view>

#include "platform/pc_keys.h"

namespace nascora {

// What a keydown event carries: KeyboardEvent.key, KeyboardEvent.code and
// the modifier flags.
struct WebKeyEvent {
    std::string_view key;
    std::string_view code;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
    bool alt_graph = false;  // AltGr, which some systems report as Ctrl+Alt too
};

struct WebKeyResult {
    enum class Action {
        browser,             // not the program's: the browser does what it does with it
        key,                 // the program gets `key`
        toggle_full_screen,  // Alt+Enter: the page switches full screen
    };
    Action action = Action::browser;
    pc_keys::Key key = {0, 0};
};

// Characters come from `key` (the layout and Shift decide them; ASCII and
// Latin-1 only), Enter, Esc and Backspace by name, the extended keys
// from `code` (and the keypad's navigation keys with Num Lock off from
// `key`); where `key` is "Unidentified", `code` stands for it. Tab, F5
// (reload), and keys with Ctrl, Meta or Alt, belong to the browser, but
// for Alt+Enter and the characters AltGr types.
WebKeyResult web_key_of(const WebKeyEvent& event);

}  // namespace nascora
