// SPDX-License-Identifier: MIT
#include "backends/png/png.h"

#include <zlib.h>

#include "backends/png/whole_file.h"

namespace nascora {

namespace {

// Encodes pictures as PNG bytes in memory, from palette indices or RGB values, and saves the
// indexed ones through write_whole_file. Both encoders follow one sequence: start lays down the
// signature and IHDR, the encoder builds the raw rows, and finish compresses them into IDAT and
// closes with IEND. The indexed encoder adds PLTE in between, since PNG wants the palette before
// the image data. The parts are appended to one byte vector, so the order of calls is the order in
// the file.
void put32(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((value >> shift) & 0xFF);
}

void chunk(std::vector<unsigned char>& out, const char* type,
           const std::vector<unsigned char>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the CRC covers the type and the data but not the
    // length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}

enum ColourType : unsigned char { kRgb = 2, kIndexed = 3 };

std::vector<unsigned char> start(int width, int height, ColourType type) {
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, type, 0, 0, 0});  // depth 8, no interlace
    chunk(out, "IHDR", header);
    return out;
}

// `raw` is the rows, each led by its filter byte.
void finish(std::vector<unsigned char>& out, const std::vector<unsigned char>& raw) {
    // The buffer starts at zlib's worst case; compress2 then sets packed_size to the bytes really
    // used, hence the resize below.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packed_size);
    compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(packed_size);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
}

}  // namespace

std::vector<unsigned char> encode_png(const uint8_t* pixels, int width, int height,
                                      const Palette& palette) {
    std::vector<unsigned char> out = start(width, height, kIndexed);
    std::vector<unsigned char> colours;
    // Each 0xRRGGBB entry becomes three bytes, red first: 0x123456 gives 12 34 56 in hex.
    for (uint32_t rgb : palette)
        colours.insert(colours.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
    chunk(out, "PLTE", colours);

    std::vector<unsigned char> raw;
    raw.reserve(static_cast<size_t>(width + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        const uint8_t* row = pixels + static_cast<size_t>(y) * width;
        raw.insert(raw.end(), row, row + width);
    }
    finish(out, raw);
    return out;
}

std::vector<unsigned char> encode_png(const Page& page, const Palette& palette) {
    return encode_png(page.pixels.data(), kScreenWidth, kScreenHeight, palette);
}

std::vector<unsigned char> encode_rgb_png(int width, int height, const std::vector<uint32_t>& rgb) {
    std::vector<unsigned char> out = start(width, height, kRgb);
    std::vector<unsigned char> raw;
    // Three bytes a pixel and one filter byte a row, which must match what the loop pushes.
    raw.reserve((static_cast<size_t>(width) * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        // Each row as the difference from the row above ("up" filter): the
        // rows of a scaled page repeat, and repeat to zeros.
        raw.push_back(y > 0 ? 2 : 0);
        const uint32_t* row = rgb.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // The first row has none above it, so subtracting 0 stores its plain values, in
            // keeping with its filter byte 0.
            uint32_t above = y > 0 ? row[x - width] : 0;
            // The cast keeps each difference modulo 256, as the filter is defined: 0x10 below 0x20
            // is stored as 0xF0.
            for (int shift = 16; shift >= 0; shift -= 8)
                raw.push_back(static_cast<unsigned char>((row[x] >> shift) - (above >> shift)));
        }
    }
    finish(out, raw);
    return out;
}

bool write_png(const std::string& path, const uint8_t* pixels, int width, int height,
               const Palette& palette, std::string* why) {
    return write_whole_file(path, encode_png(pixels, width, height, palette), why);
}

bool write_png(const std::string& path, const Page& page, const Palette& palette,
               std::string* why) {
    return write_whole_file(path, encode_png(page, palette), why);
}

}  // namespace nascora
