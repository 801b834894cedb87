// Pages as 8-bit indexed PNG files: colour type 3, a 16-entry palette,
// pixel value = palette index.
#pragma once

#include <string>
#include <vector>

#include "platform/page.h"

namespace nascora {

std::vector<unsigned char> encode_png(const Page& page, const Palette& palette);
bool write_png(const std::string& path, const Page& page, const Palette& palette);

}  // namespace nascora
