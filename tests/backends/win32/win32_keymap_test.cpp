// SPDX-License-Identifier: MIT
// The Win32 window's key table: what each key message gives the program, as
// the SDL window's table gives it for the same keys.
#include "backends/win32/win32_keymap.h"

#include <gtest/gtest.h>

namespace nascora::win32 {
namespace {

// Windows' virtual keys, and lParam as the messages carry it.
constexpr unsigned kVkReturn = 0x0D, kVkEscape = 0x1B, kVkBack = 0x08, kVkTab = 0x09;
// Up and keypad 8 are one key on the pad, scan code 0x48: Windows sends 0x26 for it with Num Lock
// off and 0x68 with it on. Delete and the keypad point share 0x53 in the same way.
constexpr unsigned kVkUp = 0x26, kVkNumpad8 = 0x68, kVkF1 = 0x70, kVkF5 = 0x74, kVkF11 = 0x7A;
constexpr unsigned kVkF12 = 0x7B, kVkSnapshot = 0x2C, kVkDelete = 0x2E, kVkDecimal = 0x6E;

// Builds the lParam of a key message: repeat count 1 in the low word, the scan code from bit 16,
// the extended flag in bit 24 and the previous-state flag in bit 30. So lparam(0x48, true) is
// 0x01480001, and a repeat of the plain key is 0x40480001. The scan code must fit in 8 bits, or it
// would run into the extended flag.
uintptr_t lparam(unsigned scan, bool extended, bool repeat = false) {
    return 1u | scan << 16 | (extended ? 1u : 0u) << 24 | (repeat ? 1u : 0u) << 30;
}

// The press is filled by position: virtual key, scan code, extended flag, then Ctrl, Alt and
// Shift, with Num Lock last. A change in the order of KeyPress's fields would change what these
// rows mean.
struct Case {
    const char* what;
    KeyPress press;
    // Empty when the press itself gives no key, either because the character comes separately as
    // text or because the key means nothing alone, like Shift.
    std::optional<pc_keys::Key> key;
};

TEST(Win32Keymap, KeyMessagesGiveCharacterAndScanCodes) {
    // F10's scan code 0x44 is nine past F1's 0x3B, hence kF1 + 9. F12's 0x58 does not continue
    // that run, so it has a constant of its own.
    const Case cases[] = {
        {"Enter", {kVkReturn, 0x1C, false}, pc_keys::kEnter},
        {"keypad Enter", {kVkReturn, 0x1C, true}, pc_keys::kEnter},
        {"Esc", {kVkEscape, 0x01, false}, pc_keys::kEsc},
        {"Backspace", {kVkBack, 0x0E, false}, pc_keys::kBackspace},
        {"Tab", {kVkTab, 0x0F, false}, pc_keys::kTab},
        {"grey Up", {kVkUp, 0x48, true}, pc_keys::extended(pc_keys::kUp)},
        {"grey Up, Num Lock on",
         {kVkUp, 0x48, true, false, false, false, false, true},
         pc_keys::extended(pc_keys::kUp)},
        {"keypad 8, Num Lock off", {kVkUp, 0x48, false}, pc_keys::extended(pc_keys::kUp)},
        {"keypad 8, Num Lock on: a digit, as text",
         {kVkNumpad8, 0x48, false, false, false, false, false, true},
         std::nullopt},
        {"grey Del", {kVkDelete, 0x53, true}, pc_keys::extended(pc_keys::kDel)},
        {"keypad Del, Num Lock off", {kVkDelete, 0x53, false}, pc_keys::extended(pc_keys::kDel)},
        {"keypad point, Num Lock on",
         {kVkDecimal, 0x53, false, false, false, false, false, true},
         std::nullopt},
        {"F1", {kVkF1, 0x3B, false}, pc_keys::extended(pc_keys::kF1)},
        {"F10", {0x79, 0x44, false}, pc_keys::extended(pc_keys::kF1 + 9)},
        {"F12", {kVkF12, 0x58, false}, pc_keys::extended(pc_keys::kF12)},
        {"Ctrl+A of the layout in use (Q on AZERTY's A key)",
         {'A', 0x10, false, true},
         pc_keys::control('a')},
        {"Ctrl+Z", {'Z', 0x2C, false, true}, pc_keys::control('z')},
        {"AltGr (Ctrl+Alt) with a letter types text", {'Q', 0x10, false, true, true}, std::nullopt},
        {"a letter alone types text", {'A', 0x1E, false}, std::nullopt},
        {"Shift alone", {0x10, 0x2A, false}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<pc_keys::Key> key = key_of_press(c.press);
        // Stops the test on a mismatch, so that the comparisons below never read an expected key
        // that is not there.
        ASSERT_EQ(key.has_value(), c.key.has_value()) << c.what;
        if (key) {
            EXPECT_EQ(key->code, c.key->code) << c.what;
            EXPECT_EQ(key->scan, c.key->scan) << c.what;
        }
    }
}

// Each row is put to both predicates, so a key that one of them claims is also shown not to set
// off the other. Rows with both false are left to the program.
TEST(Win32Keymap, WindowKeysAreTheWindowsOwn) {
    struct Own {
        const char* what;
        KeyPress press;
        bool full_screen;
        bool picture;
    };
    // Modifiers decide: F11 still switches full screen with Shift but not with Ctrl, and F5 saves
    // a picture with Ctrl but not with Ctrl+Alt. PrtSc has a different scan code under Alt, 0x54
    // for 0x37, and must count either way.
    const Own cases[] = {
        {"Alt+Enter", {kVkReturn, 0x1C, false, false, true}, true, false},
        {"Alt+keypad Enter", {kVkReturn, 0x1C, true, false, true}, true, false},
        {"F11", {kVkF11, 0x57, false}, true, false},
        {"Shift+F11", {kVkF11, 0x57, false, false, false, true}, true, false},
        {"Ctrl+F11 is the program's", {kVkF11, 0x57, false, true}, false, false},
        {"Enter", {kVkReturn, 0x1C, false}, false, false},
        {"PrtSc", {kVkSnapshot, 0x37, true}, false, true},
        {"Alt+PrtSc (SysRq)", {kVkSnapshot, 0x54, false, false, true}, false, true},
        {"Ctrl+F5", {kVkF5, 0x3F, false, true}, false, true},
        {"F5 is the program's", {kVkF5, 0x3F, false}, false, false},
        {"Ctrl+Alt+F5 is the program's", {kVkF5, 0x3F, false, true, true}, false, false},
    };
    for (const Own& c : cases) {
        EXPECT_EQ(toggles_full_screen(c.press), c.full_screen) << c.what;
        EXPECT_EQ(saves_picture(c.press), c.picture) << c.what;
    }
}

TEST(Win32Keymap, LParamPartsAndTypedText) {
    EXPECT_EQ(scan_of(lparam(0x48, true)), 0x48u);
    EXPECT_TRUE(extended_of(lparam(0x48, true)));
    EXPECT_FALSE(extended_of(lparam(0x48, false)));
    EXPECT_TRUE(repeat_of(lparam(0x48, false, true)));
    EXPECT_FALSE(repeat_of(lparam(0x48, false)));

    struct Typed {
        char32_t point;
        // One byte for each character, not UTF-8: U+00E9 becomes the single byte E9. Empty means
        // that the code point types nothing.
        std::string bytes;
    };
    const Typed typed[] = {
        {U'a', "a"},    {U'%', "%"}, {0xE9, "\xe9"},  // Latin-1 as itself
        {0x20AC, "?"},                                // the euro sign: the stand-in
        {0x1F600, "?"},                               // beyond U+FFFF
        {0xD83D, ""},                                 // half of a pair is no character
        {'\r', ""},                                   // control characters come as key presses
        {0x1B, ""},     {0x7F, ""},
    };
    // The cast makes a failure print the code point as a number, such as 8364 for 0x20AC.
    for (const Typed& t : typed) EXPECT_EQ(typed_characters(t.point), t.bytes) << int(t.point);
}

}  // namespace
}  // namespace nascora::win32
