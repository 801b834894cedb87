// SPDX-License-Identifier: MIT
// The Windows executables' icon: an .ico whose every size shows the same
// drawing as the desktop's and the window's icons, laid out as Windows
// reads it.
#include "windows_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "backends/png/png.h"
#include "icon_picture.h"
#include "platform/page.h"

namespace nascora {
namespace {

// Checks an icon file byte by byte against the drawings it should hold. The two readers join
// little-endian bytes and throw when they run past the end; the test walks the directory, follows
// each entry to its image and compares that with icon::draw at the same size. An expected offset
// carried from entry to entry shows that the images lie back to back and fill the file.
uint32_t read16(const std::vector<unsigned char>& bytes, size_t at) {
    return bytes.at(at) | bytes.at(at + 1) << 8;
}

// The low half comes first: bytes 00 01 00 00 give 256.
uint32_t read32(const std::vector<unsigned char>& bytes, size_t at) {
    return read16(bytes, at) | read16(bytes, at + 2) << 16;
}

TEST(WindowsIcon, EverySizeIsTheDrawnIconAsWindowsReadsIt) {
    const std::vector<unsigned char> ico = icon::windows_icon();
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(read16(ico, 0), 0u);
    EXPECT_EQ(read16(ico, 2), 1u) << "an icon, not a cursor";
    ASSERT_EQ(read16(ico, 4), std::size(icon::kSizes));
    // Six bytes of header, then 16 for each entry; the first image must start right behind them.
    size_t end_of_directory = 6 + 16 * std::size(icon::kSizes), next = end_of_directory;
    for (size_t i = 0; i < std::size(icon::kSizes); ++i) {
        const int size = icon::kSizes[i];
        const size_t entry = 6 + 16 * i;
        SCOPED_TRACE(testing::Message() << size << " px");
        EXPECT_EQ(ico[entry], size == 256 ? 0 : size) << "width (0 stands for 256)";
        EXPECT_EQ(ico[entry + 1], size == 256 ? 0 : size) << "height";
        EXPECT_EQ(read16(ico, entry + 4), 1u) << "planes";
        EXPECT_EQ(read16(ico, entry + 6), 32u) << "bits a pixel";
        const size_t length = read32(ico, entry + 8), offset = read32(ico, entry + 12);
        ASSERT_EQ(offset, next) << "the images follow each other";
        // The unchecked indexing and iterators below rely on this bound.
        ASSERT_LE(offset + length, ico.size());
        next = offset + length;

        const icon::Picture picture = icon::draw(size);
        if (size == 256) {
            std::vector<uint32_t> rgb;
            for (uint8_t index : picture.pixels) rgb.push_back(kEgaPalette[index]);
            std::vector<unsigned char> png = encode_rgb_png(size, size, rgb);
            EXPECT_TRUE(std::equal(png.begin(), png.end(), ico.begin() + offset,
                                   ico.begin() + offset + length) &&
                        png.size() == length)
                << "the largest size is the drawing as PNG";
            continue;
        }
        // A bitmap: its header, the colours from the bottom row up, then an
        // all-clear mask, each mask row a whole number of 32 bits.
        ASSERT_EQ(length, 40u + 4u * size * size + (size + 31) / 32 * 4u * size);
        EXPECT_EQ(read32(ico, offset), 40u);
        EXPECT_EQ(read32(ico, offset + 4), static_cast<uint32_t>(size));
        // The height in the header counts the colour rows and the mask rows together, so a
        // 16-pixel icon says 32.
        EXPECT_EQ(read32(ico, offset + 8), static_cast<uint32_t>(2 * size));
        // Counted rather than asserted one by one, so a wrong image gives one failure that shows
        // its extent.
        int wrong = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // The drawing's top row is stored last: at size 16 its first pixel is number 15 *
                // 16 = 240, which lies 960 bytes past the bitmap header.
                uint32_t pixel = read32(ico, offset + 40 + 4 * ((size - 1 - y) * size + x));
                wrong += pixel != (0xFF000000u | kEgaPalette[picture.at(x, y)]);
            }
        EXPECT_EQ(wrong, 0) << "pixels not the drawing's";
        for (size_t at = offset + 40 + 4u * size * size; at < offset + length; ++at)
            ASSERT_EQ(ico[at], 0) << "the mask hides a pixel";
    }
    EXPECT_EQ(next, ico.size()) << "nothing after the last image";
}

}  // namespace
}  // namespace nascora
