// SPDX-License-Identifier: MIT
// Which events reach the program while a screen reader listens to keys.
#include "backends/sdl/window/keys_for_screen_reader.h"

#include <gtest/gtest.h>

namespace nascora {
namespace {

WindowEventKind key(const char* text, bool press = true) {
    WindowEventKind kind;
    kind.kind = WindowEventKind::keyboard_key;
    kind.stroke.text = text;
    kind.stroke.press = press;
    return kind;
}
WindowEventKind sdl(decltype(WindowEventKind::kind) what = WindowEventKind::key_or_text) {
    WindowEventKind kind;
    kind.kind = what;
    return kind;
}

// The screen reader takes Insert and h while Insert is held.
struct Orca {
    bool insert = false;
    std::vector<std::string> shown;
    std::vector<bool> take(const std::vector<KeyStroke>& keys) {
        std::vector<bool> taken;
        for (const KeyStroke& k : keys) {
            shown.push_back(k.text + (k.press ? "+" : "-"));
            if (k.text == "Insert") insert = k.press;
            taken.push_back(k.text == "Insert" || (insert && k.text == "h"));
        }
        return taken;
    }
};

TEST(KeysForScreenReader, ATakenKeyTakesItsPressReleaseAndTextAlongOthersReachInOrder) {
    KeysForScreenReader keys;
    Orca orca;
    // a (press, its text), Insert+h (each with its SDL events), a window
    // event between, then b.
    std::vector<WindowEventKind> events = {key("a"),
                                           sdl(),
                                           sdl(),
                                           key("a", false),
                                           sdl(),
                                           key("Insert"),
                                           sdl(),
                                           key("h"),
                                           sdl(),
                                           sdl(),
                                           sdl(WindowEventKind::other),
                                           key("h", false),
                                           sdl(),
                                           key("Insert", false),
                                           sdl(),
                                           key("b"),
                                           sdl(),
                                           sdl()};
    std::vector<bool> expected = {true,  true, true, true,  true, true,  false, true, false,
                                  false, true, true, false, true, false, true,  true, true};
    EXPECT_EQ(keys.decided(orca.take(keys.hold(events))), expected);
    EXPECT_FALSE(keys.holding());
    // Every key shown, once, in order.
    EXPECT_EQ(orca.shown,
              (std::vector<std::string>{"a+", "a-", "Insert+", "h+", "h-", "Insert-", "b+"}));
}

TEST(KeysForScreenReader, EventsWaitBehindAKeyWithoutItsVerdictAndGoOnInOrderAfter) {
    KeysForScreenReader keys;
    Orca orca;
    // Insert's press and release together: its press decided first, its
    // release with the window event and a's press behind it.
    std::vector<KeyStroke> asked = keys.hold({key("Insert"), sdl(), key("Insert", false), sdl()});
    ASSERT_EQ(asked.size(), 2u);
    std::vector<bool> verdicts = orca.take(asked);
    EXPECT_EQ(keys.decided({verdicts[0]}), (std::vector<bool>{true, false}));
    EXPECT_TRUE(keys.holding());
    // Nothing new decided: nothing goes.
    EXPECT_TRUE(keys.decided({}).empty());
    std::vector<KeyStroke> later = keys.hold({sdl(WindowEventKind::other), key("a"), sdl()});
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(keys.decided({verdicts[1]}), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(keys.decided(orca.take(later)), (std::vector<bool>{true, true}));
    EXPECT_FALSE(keys.holding());
}

TEST(KeysForScreenReader, TextOfATakenKeyInALaterPumpGoesWithIt) {
    KeysForScreenReader keys;
    Orca orca;
    EXPECT_EQ(keys.decided(orca.take(keys.hold({key("Insert")}))), std::vector<bool>{true});
    EXPECT_EQ(keys.decided(orca.take(keys.hold({sdl(), sdl(WindowEventKind::other)}))),
              (std::vector<bool>{false, true}));
    EXPECT_EQ(keys.decided(orca.take(keys.hold({sdl(), key("x"), sdl()}))),
              (std::vector<bool>{false, true, true}));
}

}  // namespace
}  // namespace nascora
