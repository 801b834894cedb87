// Pictures as PNG files, for whichever backend saves one: a page as an
// 8-bit indexed image (colour type 3, a 16-entry palette, pixel value =
// palette index), or any picture as 8-bit RGB (colour type 2).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/page.h"

namespace nascora {

std::vector<unsigned char> encode_png(const Page& page, const Palette& palette);
// Any picture of palette indices, `width` pixels a row, row by row.
std::vector<unsigned char> encode_png(const uint8_t* pixels, int width, int height,
                                      const Palette& palette);

// `rgb` holds width x height pixels, 0xRRGGBB, row by row.
std::vector<unsigned char> encode_rgb_png(int width, int height, const std::vector<uint32_t>& rgb);

// Writes (or overwrites) the file at `path`; false when it cannot.
bool write_png(const std::string& path, const Page& page, const Palette& palette);
bool write_png(const std::string& path, const uint8_t* pixels, int width, int height,
               const Palette& palette);

}  // namespace nascora
