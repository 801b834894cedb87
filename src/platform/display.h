// SPDX-License-Identifier: MIT
// Turning a page of palette indices into pixels a window can show.
#pragma once

#include <cstdint>

#include "platform/page.h"

namespace nascora {

// Writes the page as 0xFFRRGGBB pixels, `pitch` pixels from one row to the
// next. Uses vector instructions where the processor has them.
void page_to_argb(const Page& page, const Palette& palette, uint32_t* out, int pitch);
// The same for rows `first` to `last` only, into the same places of `out`.
void page_rows_to_argb(const Page& page, const Palette& palette, uint32_t* out, int pitch,
                       int first, int last);
// The plain one-pixel-at-a-time conversion, for comparison.
void page_to_argb_plain(const Page& page, const Palette& palette, uint32_t* out, int pitch);

}  // namespace nascora
