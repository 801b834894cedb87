// Turning a page of palette indices into pixels a window can show.
#pragma once

#include <cstdint>

#include "platform/page.h"

namespace nascora {

// Writes the page as 0xFFRRGGBB pixels, `pitch` pixels from one row to the
// next.
void page_to_argb(const Page& page, const Palette& palette, uint32_t* out, int pitch);

}  // namespace nascora
