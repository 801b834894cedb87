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
std::vector<bool> orca(const std::vector<KeyStroke>& keys, std::vector<std::string>& shown) {
    std::vector<bool> taken;
    bool insert = false;
    for (const KeyStroke& k : keys) {
        shown.push_back(k.text + (k.press ? "+" : "-"));
        if (k.text == "Insert") insert = k.press;
        taken.push_back(k.text == "Insert" || (insert && k.text == "h"));
    }
    return taken;
}

TEST(KeysForScreenReader, ATakenKeyTakesItsPressReleaseAndTextAlongOthersReachInOrder) {
    KeysForScreenReader keys;
    std::vector<std::string> shown;
    auto taker = [&](const std::vector<KeyStroke>& k) { return orca(k, shown); };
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
    EXPECT_EQ(keys.reaching(events, taker), expected);
    // Every key shown, once, in order.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"a+", "a-", "Insert+", "h+", "h-", "Insert-", "b+"}));
}

TEST(KeysForScreenReader, TextOfATakenKeyInTheNextPumpGoesWithIt) {
    KeysForScreenReader keys;
    std::vector<std::string> shown;
    auto taker = [&](const std::vector<KeyStroke>& k) { return orca(k, shown); };
    EXPECT_EQ(keys.reaching({key("Insert")}, taker), std::vector<bool>{true});
    EXPECT_EQ(keys.reaching({sdl(), sdl(WindowEventKind::other)}, taker),
              (std::vector<bool>{false, true}));
    // A bus that answers nothing in time: every key is the program's.
    auto silent = [](const std::vector<KeyStroke>&) { return std::vector<bool>{}; };
    EXPECT_EQ(keys.reaching({sdl(), key("x"), sdl()}, silent),
              (std::vector<bool>{false, true, true}));
}

}  // namespace
}  // namespace nascora
