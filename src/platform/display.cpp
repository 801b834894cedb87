#include "platform/display.h"

namespace nascora {

void page_to_argb(const Page& page, const Palette& palette, uint32_t* out, int pitch) {
    uint32_t lut[16];
    for (int i = 0; i < 16; ++i) lut[i] = 0xFF000000u | palette[i];
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint8_t* src = page.row(y);
        uint32_t* dest = out + static_cast<long>(y) * pitch;
        for (int x = 0; x < kScreenWidth; ++x) dest[x] = lut[src[x] & 15];
    }
}

}  // namespace nascora
