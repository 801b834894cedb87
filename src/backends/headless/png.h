// Pages as 8-bit indexed PNG files: colour type 3, a 16-entry palette,
// pixel value = palette index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/page.h"

namespace nascora {

std::vector<unsigned char> encode_png(const Page& page, const Palette& palette);
bool write_png(const std::string& path, const Page& page, const Palette& palette);

// Any picture of palette indices, `width` pixels a row, row by row.
std::vector<unsigned char> encode_png(const uint8_t* pixels, int width, int height,
                                      const Palette& palette);
bool write_png(const std::string& path, const uint8_t* pixels, int width, int height,
               const Palette& palette);

}  // namespace nascora
