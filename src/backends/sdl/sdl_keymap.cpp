// SPDX-License-Identifier: MIT
#include "backends/sdl/sdl_keymap.h"

namespace nascora {

namespace {

struct ExtendedKey {
    SDL_Scancode scancode;
    uint8_t scan;
};

constexpr ExtendedKey kExtendedKeys[] = {
    {SDL_SCANCODE_UP, pc_keys::kUp},       {SDL_SCANCODE_DOWN, pc_keys::kDown},
    {SDL_SCANCODE_LEFT, pc_keys::kLeft},   {SDL_SCANCODE_RIGHT, pc_keys::kRight},
    {SDL_SCANCODE_HOME, pc_keys::kHome},   {SDL_SCANCODE_END, pc_keys::kEnd},
    {SDL_SCANCODE_PAGEUP, pc_keys::kPgUp}, {SDL_SCANCODE_PAGEDOWN, pc_keys::kPgDn},
    {SDL_SCANCODE_INSERT, pc_keys::kIns},  {SDL_SCANCODE_DELETE, pc_keys::kDel},
    {SDL_SCANCODE_F11, pc_keys::kF11},     {SDL_SCANCODE_F12, pc_keys::kF12},
};

// With Num Lock off the keypad's digits are the navigation keys; with it on
// they type digits, which arrive as text.
constexpr ExtendedKey kKeypadKeys[] = {
    {SDL_SCANCODE_KP_8, pc_keys::kUp},   {SDL_SCANCODE_KP_2, pc_keys::kDown},
    {SDL_SCANCODE_KP_4, pc_keys::kLeft}, {SDL_SCANCODE_KP_6, pc_keys::kRight},
    {SDL_SCANCODE_KP_7, pc_keys::kHome}, {SDL_SCANCODE_KP_1, pc_keys::kEnd},
    {SDL_SCANCODE_KP_9, pc_keys::kPgUp}, {SDL_SCANCODE_KP_3, pc_keys::kPgDn},
    {SDL_SCANCODE_KP_0, pc_keys::kIns},  {SDL_SCANCODE_KP_PERIOD, pc_keys::kDel},
};

bool is_enter(SDL_Scancode scancode) {
    return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
}

}  // namespace

std::optional<pc_keys::Key> key_of_press(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t mod) {
    if (is_enter(scancode)) return pc_keys::kEnter;
    if (scancode == SDL_SCANCODE_ESCAPE) return pc_keys::kEsc;
    if (scancode == SDL_SCANCODE_BACKSPACE) return pc_keys::kBackspace;
    if (scancode == SDL_SCANCODE_TAB) return pc_keys::kTab;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
        return pc_keys::extended(static_cast<uint8_t>(pc_keys::kF1 + scancode - SDL_SCANCODE_F1));
    for (const ExtendedKey& key : kExtendedKeys)
        if (key.scancode == scancode) return pc_keys::extended(key.scan);
    if (!(mod & KMOD_NUM))
        for (const ExtendedKey& key : kKeypadKeys)
            if (key.scancode == scancode) return pc_keys::extended(key.scan);
    // Ctrl with a letter types no text; the keycode follows the layout, so
    // Ctrl+A is the key that shows A. With Alt as well (AltGr on some
    // systems) the key types its character as text instead.
    if ((mod & KMOD_CTRL) && !(mod & (KMOD_ALT | KMOD_MODE)) && keycode >= SDLK_a &&
        keycode <= SDLK_z)
        return pc_keys::control(static_cast<char>(keycode));
    return std::nullopt;
}

bool toggles_full_screen(SDL_Scancode scancode, uint16_t mod) {
    if (scancode == SDL_SCANCODE_F11) return !(mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI));
    return is_enter(scancode) && (mod & KMOD_ALT);
}

bool saves_picture(SDL_Scancode scancode, uint16_t mod) {
    if (scancode == SDL_SCANCODE_PRINTSCREEN || scancode == SDL_SCANCODE_SYSREQ) return true;
    // Ctrl+Alt+F5 switches to a text console on Linux.
    return scancode == SDL_SCANCODE_F5 && (mod & KMOD_CTRL) && !(mod & KMOD_ALT);
}

std::string single_byte_characters(const char* utf8) {
    std::string bytes;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        // The length of the sequence from its lead byte; a stray
        // continuation byte or an invalid lead is skipped alone.
        int length = *s < 0x80             ? 1
                     : (*s & 0xE0) == 0xC0 ? 2
                     : (*s & 0xF0) == 0xE0 ? 3
                     : (*s & 0xF8) == 0xF0 ? 4
                                           : 0;
        if (length == 0) {
            ++s;
            continue;
        }
        uint32_t point = length == 1 ? *s : *s & (0x7F >> length);
        int taken = 1;
        while (taken < length && (s[taken] & 0xC0) == 0x80)
            point = point << 6 | (s[taken++] & 0x3F);
        s += taken;
        if (taken < length) continue;  // cut short by the next lead byte or the end
        constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        bool encoded_too_long = point < kLeast[length];
        bool not_a_character = (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF;
        if (encoded_too_long || not_a_character) continue;
        if ((point >= 0x20 && point < 0x7F) || (point >= 0xA0 && point <= 0xFF))
            bytes.push_back(static_cast<char>(point));
        else if (point >= 0xA0)
            bytes.push_back(kStandInCharacter);
    }
    return bytes;
}

}  // namespace nascora
