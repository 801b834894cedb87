// SPDX-License-Identifier: MIT
// The picture scaled "sharp bilinear" on the processor: the page scaled up
// by whole factors (nearest neighbour), then that linearly down to the
// picture's size, in one step. Each page pixel shows as a solid block and
// only the seams between blocks are blended; at a whole multiple of the
// page's size nothing is blended at all.
//
// Plain C++ over 32-bit pixels, 0xAARRGGBB as a uint32_t (bytes B, G, R, A
// in memory on a little-endian machine, as SDL's ARGB8888 surfaces and
// Windows' 32-bit DIBs lay them out). Red, green and blue are blended; the
// top byte is the first page pixel's.
//
// Usage: make one scaler per picture size (this computes, once, which one
// or two page pixels each picture column and row shows, and how much of
// the second), then call paint() with the page rows that changed; it
// writes only the picture rows that show them. A scaler is not to be used
// by two threads at once (it keeps two scaled rows to work in).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nascora {

// What one picture column (or row) shows: page pixel `first`, blended
// with `weight` of page pixel `second` (weight 0 and second == first where
// it shows one page pixel alone).
struct SharpTap {
    int first;
    int second;
    float weight;
};

// The taps of each of `size` picture pixels along a side of `page_size`
// page pixels: where the linear scale down samples the page scaled up by
// the smallest whole factor that reaches `size`. Empty when either is not
// positive.
std::vector<SharpTap> sharp_taps(int page_size, int size);

// Rows `first` to `last` inclusive; empty when last < first.
struct SharpRows {
    int first;
    int last;
    bool empty() const { return last < first; }
    bool operator==(const SharpRows&) const = default;
};

class SharpScaler {
public:
    // A page of page_w x page_h pixels shown as a picture of w x h pixels.
    // Sizes that are not positive give a scaler that paints nothing.
    SharpScaler(int page_w, int page_h, int w, int h);

    int width() const { return w_; }
    int height() const { return h_; }
    int page_width() const { return page_w_; }
    int page_height() const { return page_h_; }

    // The picture rows that show anything of page rows `first` to `last`
    // (clamped to the page); empty where none does.
    SharpRows rows_showing(int first, int last) const;

    // Writes the picture rows that show page rows `first` to `last` (those
    // rows_showing() names) into `out`, the picture's top left pixel in
    // the caller's buffer, `out_pitch` bytes from one row to the next; no
    // other pixel of `out` is touched. `page` holds the whole page,
    // `page_pitch` bytes a row. Gives the rows written.
    SharpRows paint(const uint32_t* page, std::ptrdiff_t page_pitch, int first, int last,
                    uint32_t* out, std::ptrdiff_t out_pitch);

    // The whole picture.
    void paint_all(const uint32_t* page, std::ptrdiff_t page_pitch, uint32_t* out,
                   std::ptrdiff_t out_pitch) {
        paint(page, page_pitch, 0, page_h_ - 1, out, out_pitch);
    }

private:
    // Page row `y` scaled across, kept in one of the two working rows.
    const uint32_t* across(const uint32_t* page, std::ptrdiff_t page_pitch, int y);

    int page_w_, page_h_, w_, h_;
    std::vector<SharpTap> across_;
    std::vector<SharpTap> down_;
    std::vector<uint32_t> scaled_[2];
    int scaled_row_[2] = {-1, -1};
    int next_ = 0;
};

}  // namespace nascora
