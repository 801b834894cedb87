// SPDX-License-Identifier: MIT
// Saved images: imagesize is exactly what getimage writes, the round trip
// is pixel for pixel, and areas too large for 16 bits are refused.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/framebuffer.h"
#include "support/pixels.h"

namespace nascora {
namespace {

void scribble(Framebuffer& fb, unsigned seed) {
    std::mt19937 random(seed);
    for (uint8_t& pixel : fb.page(fb.active_page()).pixels) pixel = random() % 16;
}

TEST(Image, SizeIsExactlyTheBytesGetimageWrites) {
    struct Area {
        int l, t, r, b;
    } areas[] = {
        {0, 0, 0, 0},         {0, 0, 1, 0},
        {5, 5, 7, 7},         {60, 89, 579, 219},  // the instruction window, 520 x 131
        {137, 45, 137, 264},                       // a cursor column
        {579, 219, 60, 89},                        // corners the other way round
        {630, 340, 650, 360},                      // partly off the screen
    };
    Framebuffer fb;
    scribble(fb, 1);
    for (const Area& a : areas) {
        uint16_t size = Framebuffer::image_size(a.l, a.t, a.r, a.b);
        ASSERT_NE(size, Framebuffer::kImageTooLarge);
        constexpr uint8_t kUntouched = 0xA5;
        std::vector<uint8_t> buffer(size + 64, kUntouched);
        fb.get_image(a.l, a.t, a.r, a.b, buffer.data());
        for (size_t i = size; i < buffer.size(); ++i) {
            ASSERT_EQ(buffer[i], kUntouched) << "written past imagesize at " << i;
        }
        // The last row's last byte belongs to the image.
        std::vector<uint8_t> other(size + 64, 0x5A);
        fb.get_image(a.l, a.t, a.r, a.b, other.data());
        EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + size),
                  std::vector<uint8_t>(other.begin(), other.begin() + size));
    }
    EXPECT_EQ(Framebuffer::image_size(60, 89, 579, 219), 4 + 260 * 131);
}

TEST(Image, RoundTripRestoresTheAreaPixelForPixel) {
    Framebuffer fb;
    scribble(fb, 2);
    Page before = fb.page(0);
    std::vector<uint8_t> buffer(Framebuffer::image_size(61, 89, 579, 219));
    fb.get_image(61, 89, 579, 219, buffer.data());  // odd width
    fb.set_fill_style(1, 3);
    fb.bar(0, 0, 639, 349);
    fb.put_image(61, 89, buffer.data());
    for (int y = 89; y <= 219; ++y) {
        for (int x = 61; x <= 579; ++x)
            ASSERT_EQ(fb.page(0).at(x, y), before.at(x, y)) << x << "," << y;
    }
    EXPECT_EQ(testing::count_color(fb.page(0), {0, 0, 60, 349}, 3), 61 * 350)
        << "nothing else changes";
}

TEST(Image, PutimageAtTheEdgeClips) {
    Framebuffer fb;
    scribble(fb, 3);
    std::vector<uint8_t> buffer(Framebuffer::image_size(0, 0, 99, 99));
    fb.get_image(0, 0, 99, 99, buffer.data());
    fb.put_image(600, 300, buffer.data());
    fb.put_image(-50, -50, buffer.data());
    EXPECT_EQ(fb.page(0).at(0, 0), buffer[4 + 50 * 50 + 25] >> 4);
    fb.put_image(0, 0, nullptr);  // a missing block changes nothing
}

TEST(Image, AreasTooLargeForSixteenBitsAreRefused) {
    struct Area {
        int l, t, r, b;
    } areas[] = {{0, 0, 639, 349}, {0, 0, 639, 204}, {-32768, 0, 32767, 2}};
    Framebuffer fb;
    for (const Area& a : areas) {
        EXPECT_EQ(Framebuffer::image_size(a.l, a.t, a.r, a.b), Framebuffer::kImageTooLarge);
        std::vector<uint8_t> buffer(16, 0xA5);
        fb.get_image(a.l, a.t, a.r, a.b, buffer.data());
        EXPECT_EQ(buffer, std::vector<uint8_t>(16, 0xA5)) << "nothing written";
    }
    // The largest that fits: 4 + 320 * 204 bytes.
    EXPECT_EQ(Framebuffer::image_size(0, 0, 639, 203), 4 + 320 * 204);
}

}  // namespace
}  // namespace nascora
