// SPDX-License-Identifier: MIT
// The two kinds of picture the end-to-end tests read: the headless
// program's pages (8-bit indexed PNG, one palette index a pixel) and
// screenshots of the window (binary PPM, 8 or 16 bits a channel).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nascora::e2e {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> index;  // row by row
    uint8_t at(int x, int y) const { return index[static_cast<size_t>(y) * width + x]; }
};

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixel;  // row by row
    const Rgb& at(int x, int y) const { return pixel[static_cast<size_t>(y) * width + x]; }
    Rgb& at(int x, int y) { return pixel[static_cast<size_t>(y) * width + x]; }
};

// On failure both return nothing and say why in `why`.
std::optional<IndexedImage> decode_indexed_png(const std::vector<unsigned char>& bytes,
                                               std::string& why);
std::optional<RgbImage> decode_ppm(const std::vector<unsigned char>& bytes, std::string& why);

std::optional<std::vector<unsigned char>> read_file(const std::string& path, std::string& why);

}  // namespace nascora::e2e
