// SPDX-License-Identifier: MIT
// The BIOS keyboard ring, emulated as the 256-byte BIOS data area at
// 0x0040:0x0000. Keys are stored at the tail as the keyboard interrupt does
// and taken at the head; head and tail are the words at 0x0040:0x001A and
// 0x0040:0x001C (linear 0x41A and 0x41C), the ring is the 16 words from
// 0x0040:0x001E, so 15 keys fit and a key typed into a full ring is lost.
#pragma once

#include <array>
#include <cstdint>

namespace nascora {

class KeyRing {
public:
    static constexpr uint32_t kDataAreaStart = 0x400;
    static constexpr uint32_t kDataAreaSize = 0x100;
    static constexpr uint16_t kHeadWord = 0x1A;  // offsets within segment 0x0040
    static constexpr uint16_t kTailWord = 0x1C;
    static constexpr uint16_t kRingStart = 0x1E;
    static constexpr uint16_t kRingEnd = 0x3E;  // one past the last slot
    static constexpr int kSlots = (kRingEnd - kRingStart) / 2;

    KeyRing() { reset(); }

    // An empty ring, as at power-on.
    void reset();

    // A key typed: (character code, scan code) stored at the tail. Returns
    // false when the ring is full and the key is dropped.
    bool push(uint8_t code, uint8_t scan);

    // Takes the key at the head: low byte the character code, high byte the
    // scan code. Returns false when no key is waiting.
    bool pop(uint16_t& key);

    bool empty() const { return word(kHeadWord) == word(kTailWord); }
    int count() const;

    // True when the linear address lies in the emulated data area.
    static bool covers(uint32_t linear);
    // 16-bit access by linear address; outside the data area reads give 0
    // and writes are ignored.
    uint16_t read(uint32_t linear) const;
    void write(uint32_t linear, uint16_t value);

private:
    uint16_t word(uint16_t offset) const;
    void set_word(uint16_t offset, uint16_t value);
    // Head or tail as a valid slot offset; a value the program poked that is
    // not one is taken as the ring's start.
    static uint16_t slot(uint16_t offset);
    static uint16_t next(uint16_t offset);

    std::array<uint8_t, kDataAreaSize> area_{};
};

}  // namespace nascora
