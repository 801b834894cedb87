// SPDX-License-Identifier: MIT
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

// Writes the file at `path` whole, or not at all: the picture goes to a
// new file beside it, which is renamed to `path` once complete (replacing a
// file or a link of that name, never writing through it). False when it
// cannot, with the reason in `why` when given.
bool write_png(const std::string& path, const Page& page, const Palette& palette,
               std::string* why = nullptr);
bool write_png(const std::string& path, const uint8_t* pixels, int width, int height,
               const Palette& palette, std::string* why = nullptr);

}  // namespace nascora
