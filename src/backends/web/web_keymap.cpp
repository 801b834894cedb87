// SPDX-License-Identifier: MIT
#include "backends/web/web_keymap.h"

namespace nascora {

namespace {

struct NamedKey {
    std::string_view name;
    uint8_t scan;
};

// Extended keys by KeyboardEvent.code (the key's place on the keyboard) or,
// for the keypad with Num Lock off, by KeyboardEvent.key.
constexpr NamedKey kExtendedKeys[] = {
    {"ArrowUp", pc_keys::kUp},       {"ArrowDown", pc_keys::kDown}, {"ArrowLeft", pc_keys::kLeft},
    {"ArrowRight", pc_keys::kRight}, {"Home", pc_keys::kHome},      {"End", pc_keys::kEnd},
    {"PageUp", pc_keys::kPgUp},      {"PageDown", pc_keys::kPgDn},  {"Insert", pc_keys::kIns},
    {"Delete", pc_keys::kDel},       {"F1", pc_keys::kF1},          {"F2", pc_keys::kF1 + 1},
    {"F3", pc_keys::kF1 + 2},        {"F4", pc_keys::kF1 + 3},      {"F5", pc_keys::kF1 + 4},
    {"F6", pc_keys::kF1 + 5},        {"F7", pc_keys::kF1 + 6},      {"F8", pc_keys::kF1 + 7},
    {"F9", pc_keys::kF1 + 8},        {"F10", pc_keys::kF1 + 9},     {"F11", pc_keys::kF11},
    {"F12", pc_keys::kF12},
};

constexpr int kNoCharacter = -1;

// The one character `key` types, when it is a single code point from
// U+0020 to U+007E or U+00A0 to U+00FF (sent as UTF-8).
int single_byte_character(std::string_view key) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(key[i]); };
    int point = kNoCharacter;
    if (key.size() == 1 && byte(0) < 0x80) point = byte(0);
    if (key.size() == 2 && (byte(0) == 0xC2 || byte(0) == 0xC3) && (byte(1) & 0xC0) == 0x80)
        point = (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    if ((point >= 0x20 && point < 0x7F) || (point >= 0xA0 && point <= 0xFF)) return point;
    return kNoCharacter;
}

const NamedKey* extended_named(std::string_view name) {
    for (const NamedKey& key : kExtendedKeys)
        if (key.name == name) return &key;
    return nullptr;
}

WebKeyResult to_program(pc_keys::Key key) {
    return {WebKeyResult::Action::key, key};
}

}  // namespace

WebKeyResult web_key_of(const WebKeyEvent& event) {
    // Where `key` names nothing (WebKitGTK's Shift+Tab), the key's place
    // names it: a named key's code is its name.
    const std::string_view key = event.key == "Unidentified" ? event.code : event.key;
    // AltGr reported as Ctrl+Alt still types the character it shows.
    bool typed_with_alt_graph = event.alt_graph && single_byte_character(key) != kNoCharacter;
    if ((event.ctrl || event.meta) && !typed_with_alt_graph) return {};
    if (key == "Enter") {
        if (event.alt) return {WebKeyResult::Action::toggle_full_screen, {0, 0}};
        return to_program(pc_keys::kEnter);
    }
    // Alt's other keys are the browser's (Alt+Left goes back, Alt+F opens
    // its menu); AltGr types characters.
    if (event.alt && !event.alt_graph) return {};
    int character = single_byte_character(key);
    if (character != kNoCharacter)
        return to_program(pc_keys::character(static_cast<char>(character)));
    // Tab and Shift+Tab move the focus through the page, as on any web page:
    // no screen of the program needs Tab.
    if (key == "Tab") return {};
    // F5 reloads the page, as on any web page; the program's screens take
    // it only as "any key", which every other key still is.
    if (key == "F5") return {};
    if (key == "Escape") return to_program(pc_keys::kEsc);
    if (key == "Backspace") return to_program(pc_keys::kBackspace);
    if (const NamedKey* named = extended_named(event.code))
        return to_program(pc_keys::extended(named->scan));
    // The keypad's digits move the cursor with Num Lock off: their code
    // names the digit, their key the movement.
    if (event.code.starts_with("Numpad"))
        if (const NamedKey* named = extended_named(key))
            return to_program(pc_keys::extended(named->scan));
    return {};
}

}  // namespace nascora
