// SPDX-License-Identifier: MIT
// Browser key events as the PC keys the program reads.
#include "backends/web/web_keymap.h"

#include <gtest/gtest.h>

namespace nascora {
namespace {

using Action = WebKeyResult::Action;

struct Press {
    WebKeyEvent event;
    Action action;
    int code;
    int scan;
};

WebKeyEvent press(std::string_view key, std::string_view code) {
    return {key, code};
}

WebKeyEvent with(WebKeyEvent event, bool ctrl, bool alt, bool meta, bool alt_graph = false) {
    event.ctrl = ctrl;
    event.alt = alt;
    event.meta = meta;
    event.alt_graph = alt_graph;
    return event;
}

TEST(WebKeymap, KeyEventsGiveCharacterAndScanCodes) {
    const Press presses[] = {
        {press("Enter", "Enter"), Action::key, 13, 0x1C},
        {press("Enter", "NumpadEnter"), Action::key, 13, 0x1C},
        {press("Escape", "Escape"), Action::key, 27, 0x01},
        {press("Backspace", "Backspace"), Action::key, 8, 0x0E},
        {press(" ", "Space"), Action::key, 32, 0x39},
        {press("ArrowUp", "ArrowUp"), Action::key, 0, 72},
        {press("ArrowDown", "ArrowDown"), Action::key, 0, 80},
        {press("ArrowLeft", "ArrowLeft"), Action::key, 0, 75},
        {press("ArrowRight", "ArrowRight"), Action::key, 0, 77},
        {press("Home", "Home"), Action::key, 0, 71},
        {press("End", "End"), Action::key, 0, 79},
        {press("PageUp", "PageUp"), Action::key, 0, 73},
        {press("PageDown", "PageDown"), Action::key, 0, 81},
        {press("Insert", "Insert"), Action::key, 0, 82},
        {press("Delete", "Delete"), Action::key, 0, 83},
        {press("F1", "F1"), Action::key, 0, 59},
        {press("F10", "F10"), Action::key, 0, 68},
        {press("F11", "F11"), Action::key, 0, 133},
        {press("F12", "F12"), Action::key, 0, 134},
        // The keypad: digits with Num Lock on, the cursor keys with it off.
        {press("8", "Numpad8"), Action::key, '8', 0x09},
        {press("ArrowUp", "Numpad8"), Action::key, 0, 72},
        {press("PageDown", "Numpad3"), Action::key, 0, 81},
        {press("Delete", "NumpadDecimal"), Action::key, 0, 83},
        // Characters follow the layout and Shift: `key`, not the key's place.
        {press("a", "KeyA"), Action::key, 'a', 0x1E},
        {press("A", "KeyA"), Action::key, 'A', 0x1E},
        {press("q", "KeyA"), Action::key, 'q', 0x10},
        {press("%", "Digit5"), Action::key, '%', 0x06},
        {press("\xC3\xA9", "Digit2"), Action::key, 0xE9, 0},  // é, Latin-1
        {press("\xC2\xA0", "Space"), Action::key, 0xA0, 0},   // no-break space
        // What is not the program's.
        {press("\xE2\x82\xAC", "KeyE"), Action::browser, 0, 0},  // €, beyond Latin-1
        {press("\xC2\x85", "KeyX"), Action::browser, 0, 0},      // a C1 control character
        {press("ab", "KeyA"), Action::browser, 0, 0},
        {press("Shift", "ShiftLeft"), Action::browser, 0, 0},
        {press("Dead", "BracketLeft"), Action::browser, 0, 0},
        {press("Unidentified", ""), Action::browser, 0, 0},
        {press("", ""), Action::browser, 0, 0},
        // Tab moves the focus through the page, Shift+Tab too (Shift is not
        // looked at).
        {press("Tab", "Tab"), Action::browser, 0, 0},
        // F5 reloads the page, Ctrl+R and Ctrl+Shift+R too.
        {press("F5", "F5"), Action::browser, 0, 0},
        {with(press("F5", "F5"), true, false, false), Action::browser, 0, 0},
        {with(press("r", "KeyR"), true, false, false), Action::browser, 0, 0},
        {with(press("R", "KeyR"), true, false, false), Action::browser, 0, 0},
        // Ctrl, Meta and Alt keys are the browser's; AltGr types, Alt+Enter
        // switches full screen.
        {with(press("a", "KeyA"), true, false, false), Action::browser, 0, 0},
        {with(press("ArrowDown", "ArrowDown"), true, false, false), Action::browser, 0, 0},
        {with(press("Enter", "Enter"), true, false, false), Action::browser, 0, 0},
        {with(press("r", "KeyR"), false, false, true), Action::browser, 0, 0},
        {with(press("ArrowLeft", "ArrowLeft"), false, true, false), Action::browser, 0, 0},
        {with(press("d", "KeyD"), false, true, false), Action::browser, 0, 0},
        {with(press("@", "KeyQ"), true, true, false, true), Action::key, '@', 0x03},
        {with(press("ArrowUp", "ArrowUp"), true, true, false, true), Action::browser, 0, 0},
        {with(press("Enter", "Enter"), false, true, false), Action::toggle_full_screen, 0, 0},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(testing::Message()
                     << "key \"" << p.event.key << "\", code \"" << p.event.code << "\"");
        WebKeyResult result = web_key_of(p.event);
        EXPECT_EQ(result.action, p.action);
        if (p.action != Action::key) continue;
        EXPECT_EQ(result.key.code, p.code);
        EXPECT_EQ(result.key.scan, p.scan);
    }
}

// Some engines give a named key's `key` as "Unidentified" (WebKitGTK's
// Shift+Tab): its `code` then stands for it, and it does what it does in
// the other engines. A code that is no key's name still names nothing.
TEST(WebKeymap, UnidentifiedKeysFallBackOnTheirCode) {
    const std::string_view codes[] = {"Enter", "Escape", "Backspace", "ArrowUp", "F6"};
    for (std::string_view code : codes) {
        SCOPED_TRACE(code);
        WebKeyResult named = web_key_of(press(code, code));
        for (bool alt : {false, true}) {
            WebKeyResult fallback =
                web_key_of(with(press("Unidentified", code), false, alt, false));
            WebKeyResult expected = web_key_of(with(press(code, code), false, alt, false));
            EXPECT_EQ(fallback.action, expected.action);
            EXPECT_EQ(fallback.key.code, expected.key.code);
            EXPECT_EQ(fallback.key.scan, expected.key.scan);
        }
        EXPECT_EQ(named.action, Action::key);
    }
    EXPECT_EQ(web_key_of(press("Unidentified", "KeyA")).action, Action::browser);
    EXPECT_EQ(web_key_of(press("Unidentified", "Numpad8")).action, Action::browser);
    // Shift+Tab as WebKitGTK gives it is Tab, and the browser's.
    EXPECT_EQ(web_key_of(press("Unidentified", "Tab")).action, Action::browser);
    EXPECT_EQ(web_key_of(with(press("Unidentified", "Tab"), true, false, false)).action,
              Action::browser);
}

}  // namespace
}  // namespace nascora
