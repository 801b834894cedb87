// SPDX-License-Identifier: MIT
#include "platform/keyboard.h"

namespace nascora {

void KeyRing::reset() {
    area_.fill(0);
    set_word(kHeadWord, kRingStart);
    set_word(kTailWord, kRingStart);
    set_word(0x80, kRingStart);  // the BIOS keeps the ring's bounds here too
    set_word(0x82, kRingEnd);
}

uint16_t KeyRing::word(uint16_t offset) const {
    // Low byte first, as the PC stores words, so a key's character code sits at the lower address.
    return static_cast<uint16_t>(area_[offset] | (area_[offset + 1] << 8));
}

void KeyRing::set_word(uint16_t offset, uint16_t value) {
    area_[offset] = static_cast<uint8_t>(value & 0xFF);
    area_[offset + 1] = static_cast<uint8_t>(value >> 8);
}

uint16_t KeyRing::slot(uint16_t offset) {
    bool valid = offset >= kRingStart && offset < kRingEnd && (offset - kRingStart) % 2 == 0;
    return valid ? offset : kRingStart;
}

// Wraps at the end: 0x3C + 2 = 0x3E becomes 0x1E.
uint16_t KeyRing::next(uint16_t offset) {
    offset = static_cast<uint16_t>(offset + 2);
    return offset == kRingEnd ? kRingStart : offset;
}

bool KeyRing::push(uint8_t code, uint8_t scan) {
    uint16_t tail = slot(word(kTailWord));
    uint16_t after = next(tail);
    // One slot stays unused, because equal head and tail already mean an empty ring.
    if (after == slot(word(kHeadWord))) return false;
    set_word(tail, static_cast<uint16_t>(code | (scan << 8)));
    set_word(kTailWord, after);
    return true;
}

bool KeyRing::pop(uint16_t& key) {
    uint16_t head = slot(word(kHeadWord));
    uint16_t tail = slot(word(kTailWord));
    if (head == tail) {
        // Also mends head and tail words that were poked out of the ring.
        set_word(kHeadWord, head);
        set_word(kTailWord, tail);
        return false;
    }
    key = word(head);
    set_word(kHeadWord, next(head));
    return true;
}

int KeyRing::count() const {
    int head = slot(word(kHeadWord));
    int tail = slot(word(kTailWord));
    // Adding the ring's 32 bytes keeps the difference positive after a wrap: head 0x3A and tail
    // 0x20 give (32 - 58 + 32) % 32 = 6 bytes, or 3 keys.
    return ((tail - head + (kRingEnd - kRingStart)) % (kRingEnd - kRingStart)) / 2;
}

bool KeyRing::covers(uint32_t linear) {
    // Both bytes of the word must lie inside: 0x4FE is accepted, 0x4FF is not, which keeps word
    // and set_word within the array.
    return linear >= kDataAreaStart && linear + 1 < kDataAreaStart + kDataAreaSize;
}

uint16_t KeyRing::read(uint32_t linear) const {
    return covers(linear) ? word(static_cast<uint16_t>(linear - kDataAreaStart)) : 0;
}

void KeyRing::write(uint32_t linear, uint16_t value) {
    if (covers(linear)) set_word(static_cast<uint16_t>(linear - kDataAreaStart), value);
}

}  // namespace nascora
