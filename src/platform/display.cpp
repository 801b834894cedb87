// SPDX-License-Identifier: MIT
#include "platform/display.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace nascora {

namespace {

// Converts one pixel at a time and does no clipping: `first` and `last` must already be rows of
// the page, as both callers ensure. `out` is the start of the whole picture, so row y goes to out
// + y * pitch even when `first` is not 0.
void rows_plain(const Page& page, const Palette& palette, uint32_t* out, int pitch, int first,
                int last) {
    uint32_t lut[16];
    // The opaque alpha is put into the table once, so a palette entry 0x0000AA is stored as
    // 0xFF0000AA and the pixel loop is a lookup alone.
    for (int i = 0; i < 16; ++i) lut[i] = 0xFF000000u | palette[i];
    for (int y = first; y <= last; ++y) {
        const uint8_t* src = page.row(y);
        uint32_t* dest = out + static_cast<long>(y) * pitch;
        // The mask keeps the index inside the 16 entries whatever the upper bits of a page byte
        // hold.
        for (int x = 0; x < kScreenWidth; ++x) dest[x] = lut[src[x] & 15];
    }
}

#if defined(__x86_64__)
// 32 pixels a step: each colour channel is a 16-entry byte table, looked up
// by a byte shuffle, and the channels are interleaved into ARGB words.
__attribute__((target("avx2"))) void rows_avx2(const Page& page, const Palette& palette,
                                               uint32_t* out, int pitch, int first, int last) {
    // The byte shuffle looks up within each 128-bit lane separately, so the 16 entries stand
    // twice. The aligned loads below need the 32-byte alignment.
    alignas(32) uint8_t blue[32], green[32], red[32];
    for (int i = 0; i < 16; ++i) {
        blue[i] = blue[i + 16] = palette[i] & 0xFF;
        green[i] = green[i + 16] = (palette[i] >> 8) & 0xFF;
        red[i] = red[i + 16] = (palette[i] >> 16) & 0xFF;
    }
    const __m256i b_table = _mm256_load_si256(reinterpret_cast<const __m256i*>(blue));
    const __m256i g_table = _mm256_load_si256(reinterpret_cast<const __m256i*>(green));
    const __m256i r_table = _mm256_load_si256(reinterpret_cast<const __m256i*>(red));
    const __m256i alpha = _mm256_set1_epi8(static_cast<char>(0xFF));
    // A shuffle index with bit 7 set would give 0 instead of a table entry; masking gives the same
    // result as the & 15 of rows_plain.
    const __m256i low_nibble = _mm256_set1_epi8(15);
    // The loop has no tail for leftover pixels, so a width that is not a multiple of 32 must not
    // compile.
    static_assert(kScreenWidth % 32 == 0);
    for (int y = first; y <= last; ++y) {
        const uint8_t* src = page.row(y);
        uint32_t* dest = out + static_cast<long>(y) * pitch;
        for (int x = 0; x < kScreenWidth; x += 32) {
            __m256i index = _mm256_and_si256(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x)), low_nibble);
            __m256i b = _mm256_shuffle_epi8(b_table, index);
            __m256i g = _mm256_shuffle_epi8(g_table, index);
            __m256i r = _mm256_shuffle_epi8(r_table, index);
            // In memory a little-endian ARGB word is blue, green, red, alpha, hence blue is paired
            // with green and red with alpha before the pairs are joined.
            __m256i bg_low = _mm256_unpacklo_epi8(b, g), bg_high = _mm256_unpackhi_epi8(b, g);
            __m256i ra_low = _mm256_unpacklo_epi8(r, alpha),
                    ra_high = _mm256_unpackhi_epi8(r, alpha);
            // Each register holds four pixels of either 128-bit lane:
            // p0 pixels 0-3 and 16-19, p1 4-7 and 20-23, p2 8-11 and 24-27, p3 12-15 and 28-31.
            __m256i p0 = _mm256_unpacklo_epi16(bg_low, ra_low);
            __m256i p1 = _mm256_unpackhi_epi16(bg_low, ra_low);
            __m256i p2 = _mm256_unpacklo_epi16(bg_high, ra_high);
            __m256i p3 = _mm256_unpackhi_epi16(bg_high, ra_high);
            auto* to = reinterpret_cast<__m256i*>(dest + x);
            // Selector 0x20 joins the two low lanes and 0x31 the two high ones, so the four stores
            // write pixels 0-7, 8-15, 16-23 and 24-31 in order.
            _mm256_storeu_si256(to, _mm256_permute2x128_si256(p0, p1, 0x20));
            _mm256_storeu_si256(to + 1, _mm256_permute2x128_si256(p2, p3, 0x20));
            _mm256_storeu_si256(to + 2, _mm256_permute2x128_si256(p0, p1, 0x31));
            _mm256_storeu_si256(to + 3, _mm256_permute2x128_si256(p2, p3, 0x31));
        }
    }
}

// The processor is asked once and the answer kept. rows_avx2 may run only after this returned
// true, or it stops on an illegal instruction.
bool has_avx2() {
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
}
#endif  // x86-64; elsewhere (the web build among them) the plain conversion does it all

}  // namespace

void page_rows_to_argb(const Page& page, const Palette& palette, uint32_t* out, int pitch,
                       int first, int last) {
    // Rows off the page are cut away here, for both conversions; a span with first > last writes
    // nothing.
    if (first < 0) first = 0;
    if (last > kScreenHeight - 1) last = kScreenHeight - 1;
    if (first > last) return;
#if defined(__x86_64__)
    if (has_avx2()) {
        rows_avx2(page, palette, out, pitch, first, last);
        return;
    }
#endif
    rows_plain(page, palette, out, pitch, first, last);
}

void page_to_argb(const Page& page, const Palette& palette, uint32_t* out, int pitch) {
    page_rows_to_argb(page, palette, out, pitch, 0, kScreenHeight - 1);
}

void page_to_argb_plain(const Page& page, const Palette& palette, uint32_t* out, int pitch) {
    rows_plain(page, palette, out, pitch, 0, kScreenHeight - 1);
}

}  // namespace nascora
