// SPDX-License-Identifier: MIT
#include "backends/win32/win32_keymap.h"

#include "backends/desktop/typed_text.h"

namespace nascora::win32 {

namespace {

// Windows' virtual keys this table needs.
constexpr unsigned kVkF5 = 0x74, kVkSnapshot = 0x2C, kVkReturn = 0x0D;
constexpr unsigned kVkA = 0x41, kVkZ = 0x5A;

// The keyboard's own scan codes (set 1), which Windows reports.
constexpr unsigned kScanEsc = 0x01, kScanBackspace = 0x0E, kScanTab = 0x0F, kScanEnter = 0x1C;
constexpr unsigned kScanF1 = 0x3B, kScanF10 = 0x44, kScanF11 = 0x57, kScanF12 = 0x58;
constexpr unsigned kScanPrintScreen = 0x37;  // extended; Alt+PrtSc is SysRq, 0x54
constexpr unsigned kScanSysRq = 0x54;

// The navigation keys share their scan codes with the keypad's digits: the
// extended flag tells the grey keys; without it they are the keypad's,
// which navigate with Num Lock off and type digits with it on. The PC's
// own scan codes are the same numbers.
constexpr uint8_t kNavigation[] = {pc_keys::kUp,   pc_keys::kDown, pc_keys::kLeft, pc_keys::kRight,
                                   pc_keys::kHome, pc_keys::kEnd,  pc_keys::kPgUp, pc_keys::kPgDn,
                                   pc_keys::kIns,  pc_keys::kDel};

bool is_navigation(unsigned scan) {
    for (uint8_t key : kNavigation)
        if (key == scan) return true;
    return false;
}

bool is_enter(const KeyPress& press) {
    return press.scan == kScanEnter || press.virtual_key == kVkReturn;
}

}  // namespace

std::optional<pc_keys::Key> key_of_press(const KeyPress& press) {
    if (is_enter(press)) return pc_keys::kEnter;
    if (press.scan == kScanEsc) return pc_keys::kEsc;
    if (press.scan == kScanBackspace) return pc_keys::kBackspace;
    if (press.scan == kScanTab) return pc_keys::kTab;
    if (press.scan >= kScanF1 && press.scan <= kScanF10)
        return pc_keys::extended(static_cast<uint8_t>(pc_keys::kF1 + press.scan - kScanF1));
    if (press.scan == kScanF11) return pc_keys::extended(pc_keys::kF11);
    if (press.scan == kScanF12) return pc_keys::extended(pc_keys::kF12);
    if (is_navigation(press.scan) && (press.extended || !press.num_lock))
        return pc_keys::extended(static_cast<uint8_t>(press.scan));
    if (press.ctrl && !press.alt && press.virtual_key >= kVkA && press.virtual_key <= kVkZ)
        return pc_keys::control(static_cast<char>('a' + (press.virtual_key - kVkA)));
    return std::nullopt;
}

bool toggles_full_screen(const KeyPress& press) {
    if (press.scan == kScanF11) return !press.ctrl && !press.alt && !press.windows;
    return is_enter(press) && press.alt;
}

bool saves_picture(const KeyPress& press) {
    if (press.virtual_key == kVkSnapshot || (press.scan == kScanPrintScreen && press.extended) ||
        press.scan == kScanSysRq)
        return true;
    return press.virtual_key == kVkF5 && press.ctrl && !press.alt;
}

std::string typed_characters(char32_t point) {
    if ((point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return {};
    // As UTF-8, which the rule reads.
    char utf8[5] = {};
    if (point < 0x80) {
        utf8[0] = static_cast<char>(point);
    } else if (point < 0x800) {
        utf8[0] = static_cast<char>(0xC0 | point >> 6);
        utf8[1] = static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        utf8[0] = static_cast<char>(0xE0 | point >> 12);
        utf8[1] = static_cast<char>(0x80 | (point >> 6 & 0x3F));
        utf8[2] = static_cast<char>(0x80 | (point & 0x3F));
    } else {
        utf8[0] = static_cast<char>(0xF0 | point >> 18);
        utf8[1] = static_cast<char>(0x80 | (point >> 12 & 0x3F));
        utf8[2] = static_cast<char>(0x80 | (point >> 6 & 0x3F));
        utf8[3] = static_cast<char>(0x80 | (point & 0x3F));
    }
    return single_byte_characters(utf8);
}

}  // namespace nascora::win32
