// SPDX-License-Identifier: MIT
// The emulated BIOS keyboard ring and its head and tail words.
#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace nascora {
namespace {

// Linear addresses of the two words: segment 0x40 starts at 0x400, with the head at offset 0x1A
// and the tail at 0x1C.
constexpr uint32_t kHead = 0x41A;
constexpr uint32_t kTail = 0x41C;

TEST(KeyRing, FifteenKeysFitAndASixteenthIsDropped) {
    KeyRing ring;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(ring.push(static_cast<uint8_t>('a' + i), 0)) << i;
    // Equal head and tail mean an empty ring, so one of the 16 slots stays free. The new key is
    // refused and the older ones are kept.
    EXPECT_FALSE(ring.push('z', 0));
    EXPECT_EQ(ring.count(), 15);
    uint16_t key;
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(ring.pop(key));
        EXPECT_EQ(key & 0xFF, 'a' + i) << "first in, first out";
    }
    EXPECT_FALSE(ring.pop(key));
}

TEST(KeyRing, KeysAreCodeAndScanWordsThatWrapAroundTheRing) {
    KeyRing ring;
    uint16_t key;
    // 200 keys pass through 16 slots, so both words wrap many times. The scan code is the high
    // byte and the character the low one: 13 with 0x1C reads 0x1C0D.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(ring.push(0, static_cast<uint8_t>(i)));
        ASSERT_TRUE(ring.push(13, 0x1C));
        ASSERT_TRUE(ring.pop(key));
        EXPECT_EQ(key, i << 8);
        ASSERT_TRUE(ring.pop(key));
        EXPECT_EQ(key, 0x1C0D);
    }
    EXPECT_TRUE(ring.empty());
}

TEST(KeyRing, HeadAndTailWordsLieInTheBiosDataArea) {
    KeyRing ring;
    // The words hold offsets from 0x400, so 0x1E means the slot at 0x41E. A key takes two bytes,
    // which moves the tail to 0x20.
    EXPECT_EQ(ring.read(kHead), 0x1E);
    EXPECT_EQ(ring.read(kTail), 0x1E);
    ring.push('x', 0x2D);
    EXPECT_EQ(ring.read(kTail), 0x20);
    EXPECT_EQ(ring.read(0x41E), 0x2D78) << "the key sits in the first slot";
    // Setting the tail word to the head word empties the ring.
    ring.push('y', 0x15);
    ring.write(kTail, ring.read(kHead));
    EXPECT_TRUE(ring.empty());
    uint16_t key;
    EXPECT_FALSE(ring.pop(key));
}

TEST(KeyRing, WordsPokedOutsideTheRingAreMendedNotFollowed) {
    KeyRing ring;
    ring.push('a', 0);
    ring.write(kHead, 0x1234);
    ring.write(kTail, 0xFFFF);
    uint16_t key;
    // The bad words leave an empty ring and 'a' is lost, but the next key goes through as usual.
    EXPECT_FALSE(ring.pop(key));
    EXPECT_TRUE(ring.push('b', 0));
    ASSERT_TRUE(ring.pop(key));
    EXPECT_EQ(key & 0xFF, 'b');
    EXPECT_EQ(ring.read(0x500), 0) << "outside the data area";
    EXPECT_FALSE(KeyRing::covers(0x4FF)) << "a word must lie wholly inside";
}

}  // namespace
}  // namespace nascora
