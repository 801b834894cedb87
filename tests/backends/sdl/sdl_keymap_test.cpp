// SPDX-License-Identifier: MIT
// SDL key presses and typed text as the PC keys the program reads.
#include "backends/sdl/sdl_keymap.h"

#include <gtest/gtest.h>

namespace nascora {
namespace {

// One key press as SDL reports it, and the character and scan code expected from it. The scancode
// names the place on the keyboard, the keycode what the layout puts there, and mod is a set of
// bits that can hold several modifiers and locks at once.
struct Press {
    const char* what;
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    uint16_t mod;
    // A signed int, so that -1 stays apart from 0, which is the code of keys without a character,
    // such as the arrows.
    int code;  // -1: the press gives nothing
    // Not compared when code is -1.
    int scan;
};

TEST(SdlKeymap, KeyPressesGiveCharacterAndScanCodes) {
    // Ctrl with a letter gives the letter's place in the alphabet: A is 1, C is 3, Z is 26. The
    // scan code follows the letter and not the place pressed, so Ctrl+A on AZERTY gives 0x1E
    // although the key is at Q. F1 to F10 count up from 59 to 68, but F11 and F12 are 133 and 134,
    // so one formula cannot serve all twelve. Num Lock decides for the keypad's digits and point,
    // while the keypad's Enter gives 13 even with it on.
    const Press presses[] = {
        {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, 13, 0x1C},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, 13, 0x1C},
        {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, 27, 0x01},
        {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, 8, 0x0E},
        {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, 9, 0x0F},
        {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, 0, 72},
        {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, 0, 80},
        {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, 0, 75},
        {"Right with Shift", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LSHIFT, 0, 77},
        {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, 0, 71},
        {"End", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, 0, 79},
        {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, 0, 73},
        {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, 0, 81},
        {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, 0, 82},
        {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, 0, 83},
        {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, 0, 59},
        {"F5", SDL_SCANCODE_F5, SDLK_F5, KMOD_NONE, 0, 63},
        {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, 0, 68},
        {"F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, 0, 133},
        {"F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, 0, 134},
        {"keypad 8, Num Lock off", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, 0, 72},
        {"keypad 2, Num Lock off", SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NONE, 0, 80},
        {"keypad 4, Num Lock off", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NONE, 0, 75},
        {"keypad 6, Num Lock off", SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NONE, 0, 77},
        {"keypad 7, Num Lock off", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, 0, 71},
        {"keypad 1, Num Lock off", SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NONE, 0, 79},
        {"keypad 9, Num Lock off", SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NONE, 0, 73},
        {"keypad 3, Num Lock off", SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NONE, 0, 81},
        {"keypad 0, Num Lock off", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, 0, 82},
        {"keypad point, Num Lock off", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, 0, 83},
        // With Num Lock on the keypad types digits, which come as text.
        {"keypad 8, Num Lock on", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, -1, 0},
        {"keypad point, Num Lock on", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, -1, 0},
        {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, 1, 0x1E},
        {"Ctrl+Z", SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL, 26, 0x2C},
        {"Ctrl+Shift+C", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_LSHIFT, 3, 0x2E},
        // The layout decides the letter: on a French keyboard A sits where Q is.
        {"Ctrl+A on AZERTY", SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL, 1, 0x1E},
        {"Ctrl+Alt+E (AltGr)", SDL_SCANCODE_E, SDLK_e, KMOD_LCTRL | KMOD_RALT, -1, 0},
        {"Ctrl+1", SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL, -1, 0},
        // Characters come as text, not as key presses.
        {"a", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, -1, 0},
        {"Shift+a", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, -1, 0},
        {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, -1, 0},
        // Modifier and lock keys alone give nothing, as on the PC.
        {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, -1, 0},
        {"Ctrl alone", SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, -1, 0},
        {"Alt alone", SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, -1, 0},
        {"AltGr alone", SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT, -1, 0},
        {"AltGr as mode switch", SDL_SCANCODE_MODE, SDLK_MODE, KMOD_MODE, -1, 0},
        {"Windows key alone", SDL_SCANCODE_LGUI, SDLK_LGUI, KMOD_LGUI, -1, 0},
        {"Caps Lock", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_CAPS, -1, 0},
        {"Num Lock", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, KMOD_NUM, -1, 0},
        // A dead key gives nothing until the key it composes with.
        {"dead circumflex", SDL_SCANCODE_LEFTBRACKET, SDLK_UNKNOWN, KMOD_NONE, -1, 0},
        // PrtSc saves the picture instead.
        {"PrtSc", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_NONE, -1, 0},
    };
    for (const Press& p : presses) {
        auto key = key_of_press(p.scancode, p.keycode, p.mod);
        // The continue matters: the key is empty here, and the lines below would read through it.
        if (p.code < 0) {
            EXPECT_FALSE(key) << p.what;
            continue;
        }
        // Ends the whole test if there is no key, since the next lines read its fields. Later
        // presses then go untested until this one is put right.
        ASSERT_TRUE(key) << p.what;
        EXPECT_EQ(key->code, p.code) << p.what;
        EXPECT_EQ(key->scan, p.scan) << p.what;
    }
}

// Shift and the lock keys do not matter here, but Ctrl, Alt or Super with F11 leaves the window as
// it is. Enter needs Alt. Plain F11 also has a key code of its own in key_of_press, so the two
// answers overlap and a caller has to choose which to ask first.
TEST(SdlKeymap, AltEnterAndF11ToggleFullScreenAndNothingElseDoes) {
    struct Case {
        SDL_Scancode scancode;
        uint16_t mod;
        bool toggles;
        const char* what;
    };
    // Modifiers come combined with lock bits, as in KMOD_RALT | KMOD_NUM, so the modifier has to
    // be tested by its bit. Comparing the whole value with KMOD_RALT would fail as soon as Num
    // Lock is on.
    const Case cases[] = {
        {SDL_SCANCODE_RETURN, KMOD_LALT, true, "Alt+Enter"},
        {SDL_SCANCODE_KP_ENTER, KMOD_RALT | KMOD_NUM, true, "right Alt+keypad Enter"},
        {SDL_SCANCODE_F11, KMOD_NONE, true, "F11"},
        {SDL_SCANCODE_F11, KMOD_LSHIFT | KMOD_CAPS, true, "Shift+F11, Caps Lock on"},
        {SDL_SCANCODE_RETURN, KMOD_NONE, false, "Enter"},
        {SDL_SCANCODE_RETURN, KMOD_LCTRL, false, "Ctrl+Enter"},
        {SDL_SCANCODE_F, KMOD_LALT, false, "Alt+F"},
        {SDL_SCANCODE_F11, KMOD_LCTRL, false, "Ctrl+F11"},
        {SDL_SCANCODE_F11, KMOD_LALT, false, "Alt+F11"},
        {SDL_SCANCODE_F11, KMOD_LGUI, false, "Super+F11"},
        {SDL_SCANCODE_F12, KMOD_NONE, false, "F12"},
        {SDL_SCANCODE_F10, KMOD_NONE, false, "F10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toggles_full_screen(c.scancode, c.mod), c.toggles) << c.what;
}

// PrtSc and SysRq are two scancodes, and both save. F5 needs either Ctrl key and no Alt; Shift and
// Num Lock change nothing. Ctrl+F5 is told from plain F5 by the modifiers alone, since the
// scancode is the same.
TEST(SdlKeymap, PrtScSysRqAndCtrlF5SavePicturesAndNothingElseDoes) {
    struct Case {
        SDL_Scancode scancode;
        uint16_t mod;
        bool saves;
        const char* what;
    };
    const Case cases[] = {
        {SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, true, "PrtSc"},
        {SDL_SCANCODE_PRINTSCREEN, KMOD_LALT, true, "Alt+PrtSc"},
        {SDL_SCANCODE_SYSREQ, KMOD_NONE, true, "SysRq"},
        {SDL_SCANCODE_F5, KMOD_LCTRL, true, "Ctrl+F5"},
        {SDL_SCANCODE_F5, KMOD_RCTRL | KMOD_NUM, true, "right Ctrl+F5, Num Lock on"},
        {SDL_SCANCODE_F5, KMOD_LCTRL | KMOD_LSHIFT, true, "Ctrl+Shift+F5"},
        {SDL_SCANCODE_F5, KMOD_NONE, false, "F5 alone, a key of the program"},
        {SDL_SCANCODE_F5, KMOD_LCTRL | KMOD_LALT, false, "Ctrl+Alt+F5, a console switch"},
        {SDL_SCANCODE_F6, KMOD_LCTRL, false, "Ctrl+F6"},
        {SDL_SCANCODE_P, KMOD_NONE, false, "P"},
        {SDL_SCANCODE_SCROLLLOCK, KMOD_NONE, false, "Scroll Lock"},
    };
    // The negative rows matter as much as the others: a press wrongly taken for a picture would be
    // one the program should have had.
    for (const Case& c : cases) EXPECT_EQ(saves_picture(c.scancode, c.mod), c.saves) << c.what;
}

// The text arrives as UTF-8 and leaves as Latin-1, where a character's number is its byte. Valid
// characters above 0xFF become a question mark each; control characters and broken sequences
// vanish without one.
TEST(SdlKeymap, TypedTextGivesOneByteACharacter) {
    struct Case {
        const char* utf8;
        std::string bytes;
    };
    // C3 A9 carries the bits 3 and 0x29, and 3 * 64 + 0x29 is 0xE9. E2 82 AC is 0x20AC, above
    // 0xFF, so it gives one question mark and not three. C1 81 works out to 0x41 but uses two
    // bytes where one is enough, so it is dropped. After the cut-short E2 82 the b must be read
    // afresh as a character. That literal is in two pieces because b is a hex digit and would
    // otherwise join the escape before it.
    const Case cases[] = {
        {"a", "a"},
        {"Z", "Z"},
        {" ", " "},
        {"~", "~"},
        {"ab7", "ab7"},        // a composed input gives several keys
        {"\xC3\xA9", "\xE9"},  // é
        {"\xC2\xA0", "\xA0"},  // no-break space, first of Latin-1
        {"\xC3\xBF", "\xFF"},  // ÿ, last of Latin-1
        // Outside Latin-1: the stand-in, one for each character.
        {"\xE2\x82\xAC", "?"},           // €
        {"\xE1\xBA\x91", "?"},           // z with circumflex, from a dead key
        {"\xF0\x9F\x98\x80", "?"},       // an emoji
        {"\xC5\x93\xE2\x82\xAC", "??"},  // œ€
        {"\xED\xA0\x80", ""},            // not characters: a surrogate,
        {"\xF4\x90\x80\x80", ""},        // beyond Unicode,
        {"\xC1\x81", ""},                // 'A' encoded too long
        {"\xC2\x85", ""},                // a C1 control
        {"\x7F", ""},                    // DEL
        {"\x01", ""},                    // a control character
        {"x\xA9y", "xy"},                // a stray continuation byte
        {"\xC3", ""},                    // a sequence cut short at the end
        {"\xE2\x82"
         "b",
         "b"},  // and one cut short by the next character
        {"\xC3\xA4\xE2\x82\xAC\xC3\xB6", "\xE4?\xF6"},
    };
    // The whole string is compared, so a byte swallowed after a broken sequence fails as surely as
    // a wrong one.
    for (const Case& c : cases) EXPECT_EQ(single_byte_characters(c.utf8), c.bytes) << c.utf8;
}

}  // namespace
}  // namespace nascora
