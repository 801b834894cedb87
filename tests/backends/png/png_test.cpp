// SPDX-License-Identifier: MIT
// RGB pictures as PNG: read back chunk by chunk, with every row's filter
// undone, they give the pixels written.
#include "backends/png/png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace nascora {
namespace {

// Reads PNG bytes back with a small decoder of its own, using zlib only for the checksum and the
// inflating, and compares the result with the pixels encoded. The test checks the signature, then
// decode_rgb has chunks split the rest, joins the image data, inflates it and undoes the row
// filters. The numbers go through get32, which reads four bytes, highest first, and needs all four
// to lie inside the vector.
uint32_t get32(const std::vector<unsigned char>& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

struct Chunk {
    std::string type;
    std::vector<unsigned char> data;
};

// The chunks after the signature, each checked against its CRC.
std::vector<Chunk> chunks(const std::vector<unsigned char>& png) {
    std::vector<Chunk> found;
    size_t at = 8;
    // Twelve bytes are the least a chunk takes: length, type and CRC, four each, around empty
    // data. A 13-byte IHDR at 8 moves the position to 33.
    while (at + 12 <= png.size()) {
        uint32_t length = get32(png, at);
        Chunk c{std::string(png.begin() + at + 4, png.begin() + at + 8),
                {png.begin() + at + 8, png.begin() + at + 8 + length}};
        // The CRC covers the type and the data but not the length, hence the start at + 4 and the
        // 4 added.
        uLong crc = crc32(0, png.data() + at + 4, 4 + length);
        EXPECT_EQ(get32(png, at + 8 + length), crc) << c.type;
        found.push_back(c);
        at += 12 + length;
    }
    // Stray bytes after the last chunk, or a cut one, leave the position off the end.
    EXPECT_EQ(at, png.size());
    return found;
}

std::vector<uint32_t> decode_rgb(const std::vector<unsigned char>& png, int& w, int& h) {
    std::vector<Chunk> all = chunks(png);
    EXPECT_EQ(all.front().type, "IHDR");
    EXPECT_EQ(all.back().type, "IEND");
    const std::vector<unsigned char>& header = all.front().data;
    w = static_cast<int>(get32(header, 0));
    h = static_cast<int>(get32(header, 4));
    EXPECT_EQ(header[8], 8) << "bit depth";
    EXPECT_EQ(header[9], 2) << "colour type: RGB";
    // The image data is one zlib stream that may be split over several IDAT chunks, so it is
    // joined before inflating.
    std::vector<unsigned char> packed;
    for (const Chunk& c : all)
        if (c.type == "IDAT") packed.insert(packed.end(), c.data.begin(), c.data.end());
    // Each row has one filter byte before its pixels: 3 by 4 pixels give (9 + 1) * 4 = 40 bytes.
    std::vector<unsigned char> raw(static_cast<size_t>(w * 3 + 1) * h);
    uLongf size = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &size, packed.data(), packed.size()), Z_OK);
    EXPECT_EQ(size, raw.size());
    std::vector<uint32_t> pixels;
    // The row above the first counts as zeros, so filter 2 (Up) adds nothing there.
    std::vector<unsigned char> above(w * 3, 0), row(w * 3);
    for (int y = 0; y < h; ++y) {
        const unsigned char* line = raw.data() + static_cast<size_t>(y) * (w * 3 + 1);
        unsigned char filter = line[0];
        EXPECT_TRUE(filter == 0 || filter == 2) << "row " << y;
        // The sum wraps at 256: red 0x00 under 0xFF is stored as 0x01 by filter 2, and 0x01 + 0xFF
        // gives 0x00 again.
        for (int i = 0; i < w * 3; ++i)
            row[i] = static_cast<unsigned char>(line[1 + i] + (filter == 2 ? above[i] : 0));
        for (int x = 0; x < w; ++x)
            pixels.push_back(uint32_t{row[3 * x]} << 16 | uint32_t{row[3 * x + 1]} << 8 |
                             row[3 * x + 2]);
        above = row;
    }
    return pixels;
}

TEST(Png, RgbPicturesReadBackAsWritten) {
    // Rows alike and rows apart, channels that wrap when subtracted.
    const std::vector<uint32_t> pixels = {
        0x000000, 0xFFFFFF, 0x123456,  //
        0x000000, 0xFFFFFF, 0x123456,  //
        0xFF0000, 0x01FF02, 0xFEDCBA,  //
        0x00AA55, 0x5500AA, 0x000001,
    };
    std::vector<unsigned char> png = encode_rgb_png(3, 4, pixels);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_TRUE(std::equal(signature, signature + 8, png.begin()));
    int w = 0, h = 0;
    EXPECT_EQ(decode_rgb(png, w, h), pixels);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 4);
}

}  // namespace
}  // namespace nascora
