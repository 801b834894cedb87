// SPDX-License-Identifier: MIT
#include "windows_icon.h"

#include <cstdint>
#include <fstream>

#include "backends/png/png.h"
#include "icon_picture.h"
#include "platform/page.h"

namespace nascora::icon {

namespace {

void put16(std::vector<unsigned char>& out, uint32_t value) {
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void put32(std::vector<unsigned char>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A 32-bit bitmap as icons keep it: the header with twice the height (the
// colours, then the transparency mask), rows from the bottom up.
std::vector<unsigned char> icon_bitmap(const Picture& picture) {
    const int size = picture.size;
    std::vector<unsigned char> out;
    put32(out, 40);
    put32(out, static_cast<uint32_t>(size));
    put32(out, static_cast<uint32_t>(size * 2));
    put16(out, 1);   // planes
    put16(out, 32);  // bits a pixel
    for (int i = 0; i < 6; ++i) put32(out, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) put32(out, 0xFF000000u | kEgaPalette[picture.at(x, y)]);
    // Every pixel opaque: a mask of zeros, each row a whole number of 32 bits.
    out.insert(out.end(), static_cast<size_t>((size + 31) / 32 * 4 * size), 0);
    return out;
}

std::vector<unsigned char> icon_png(const Picture& picture) {
    std::vector<uint32_t> rgb;
    for (uint8_t index : picture.pixels) rgb.push_back(kEgaPalette[index]);
    return encode_rgb_png(picture.size, picture.size, rgb);
}

}  // namespace

std::vector<unsigned char> windows_icon() {
    std::vector<std::vector<unsigned char>> images;
    std::vector<int> sizes;
    for (int size : kSizes) {
        Picture picture = draw(size);
        images.push_back(size >= 256 ? icon_png(picture) : icon_bitmap(picture));
        sizes.push_back(size);
    }
    std::vector<unsigned char> out;
    put16(out, 0);
    put16(out, 1);  // an icon, not a cursor
    put16(out, static_cast<uint32_t>(images.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        unsigned char side = sizes[i] >= 256 ? 0 : static_cast<unsigned char>(sizes[i]);
        out.push_back(side);
        out.push_back(side);
        out.push_back(0);  // no palette
        out.push_back(0);
        put16(out, 1);
        put16(out, 32);
        put32(out, static_cast<uint32_t>(images[i].size()));
        put32(out, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

bool write_windows_icon(const std::string& path) {
    std::vector<unsigned char> bytes = windows_icon();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace nascora::icon
