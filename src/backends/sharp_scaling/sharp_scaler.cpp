// SPDX-License-Identifier: MIT
#include "backends/sharp_scaling/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nascora {

namespace {

// `a` with `weight` of `b`, channel by channel, rounded to the nearest
// level. The float sum is exactly what it was when this was first written
// (this file is built without fused multiply-adds), so pictures saved
// before match pictures saved now; adding a half in double and truncating
// rounds that non-negative sum as lround() would.
inline uint32_t mix(uint32_t a, uint32_t b, float weight) {
    if (weight == 0 || a == b) return a;
    uint32_t out = a & 0xFF000000u;
    for (int shift = 16; shift >= 0; shift -= 8) {
        float ca = static_cast<float>((a >> shift) & 0xFF);
        float cb = static_cast<float>((b >> shift) & 0xFF);
        float level = ca + (cb - ca) * weight;
        out |= static_cast<uint32_t>(static_cast<double>(level) + 0.5) << shift;
    }
    return out;
}

const uint32_t* row_at(const uint32_t* pixels, std::ptrdiff_t pitch, int y) {
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(pixels) +
                                             pitch * y);
}

uint32_t* row_at(uint32_t* pixels, std::ptrdiff_t pitch, int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pixels) + pitch * y);
}

// The page pixel furthest down (or right) that a tap reads.
int reach(const SharpTap& tap) {
    return tap.weight == 0 ? tap.first : tap.second;
}

}  // namespace

std::vector<SharpTap> sharp_taps(int page_size, int size) {
    if (page_size <= 0 || size <= 0) return {};
    int factor = std::max(1, (size + page_size - 1) / page_size);
    int scaled = page_size * factor;
    std::vector<SharpTap> taps(size);
    for (int i = 0; i < size; ++i) {
        // The centre of pixel i, in pixels of the page scaled up; their
        // centres lie on whole numbers.
        double at = (i + 0.5) * scaled / size - 0.5;
        at = std::clamp(at, 0.0, scaled - 1.0);
        int left = static_cast<int>(std::floor(at));
        int right = std::min(left + 1, scaled - 1);
        SharpTap tap = {left / factor, right / factor, static_cast<float>(at - left)};
        // Within one block both samples are the same page pixel.
        if (tap.second == tap.first) tap.weight = 0;
        if (tap.weight == 0) tap.second = tap.first;
        taps[i] = tap;
    }
    return taps;
}

SharpScaler::SharpScaler(int page_w, int page_h, int w, int h)
    : page_w_(page_w), page_h_(page_h), w_(w), h_(h) {
    if (page_w <= 0 || page_h <= 0 || w <= 0 || h <= 0) {
        page_w_ = page_h_ = w_ = h_ = 0;
        return;
    }
    across_ = sharp_taps(page_w, w);
    down_ = sharp_taps(page_h, h);
    for (std::vector<uint32_t>& row : scaled_) row.resize(w);
}

SharpRows SharpScaler::rows_showing(int first, int last) const {
    first = std::max(first, 0);
    last = std::min(last, page_h_ - 1);
    if (last < first) return {0, -1};
    // Both ends of what a row reads only grow down the picture.
    auto begin = std::partition_point(down_.begin(), down_.end(),
                                      [&](const SharpTap& tap) { return reach(tap) < first; });
    auto end = std::partition_point(begin, down_.end(),
                                    [&](const SharpTap& tap) { return tap.first <= last; });
    return {static_cast<int>(begin - down_.begin()), static_cast<int>(end - down_.begin()) - 1};
}

const uint32_t* SharpScaler::across(const uint32_t* page, std::ptrdiff_t page_pitch, int y) {
    for (int i = 0; i < 2; ++i)
        if (scaled_row_[i] == y) {
            next_ = 1 - i;  // the other row goes first: this one may still be in use
            return scaled_[i].data();
        }
    int slot = next_;
    next_ = 1 - next_;
    scaled_row_[slot] = y;
    uint32_t* out = scaled_[slot].data();
    const uint32_t* in = row_at(page, page_pitch, y);
    for (int x = 0; x < w_; ++x) {
        const SharpTap& tap = across_[x];
        out[x] = mix(in[tap.first], in[tap.second], tap.weight);
    }
    return out;
}

SharpRows SharpScaler::paint(const uint32_t* page, std::ptrdiff_t page_pitch, int first, int last,
                             uint32_t* out, std::ptrdiff_t out_pitch) {
    SharpRows rows = rows_showing(first, last);
    // The page may have changed since the last call.
    scaled_row_[0] = scaled_row_[1] = -1;
    const size_t row_bytes = static_cast<size_t>(w_) * sizeof(uint32_t);
    for (int y = rows.first; y <= rows.last; ++y) {
        const SharpTap& tap = down_[y];
        uint32_t* to = row_at(out, out_pitch, y);
        const uint32_t* upper = across(page, page_pitch, tap.first);
        if (tap.weight == 0) {
            std::memcpy(to, upper, row_bytes);
            continue;
        }
        const uint32_t* lower = across(page, page_pitch, tap.second);
        for (int x = 0; x < w_; ++x) to[x] = mix(upper[x], lower[x], tap.weight);
    }
    return rows;
}

}  // namespace nascora
