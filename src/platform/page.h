// SPDX-License-Identifier: MIT
// The picture the program draws on: a page of palette indices, and the
// 16 colours behind them.
#pragma once

#include <array>
#include <cstdint>

namespace nascora {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
constexpr int kPageCount = 2;

// One page, row by row, one palette index (0 to 15) per pixel.
struct Page {
    std::array<uint8_t, kScreenWidth * kScreenHeight> pixels{};

    uint8_t at(int x, int y) const { return pixels[y * kScreenWidth + x]; }
    uint8_t* row(int y) { return pixels.data() + y * kScreenWidth; }
    const uint8_t* row(int y) const { return pixels.data() + y * kScreenWidth; }
};

// A rectangle of pixels, corners inclusive; empty when it holds none.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return left > right || top > bottom; }
};

// 0xRRGGBB for each palette index.
using Palette = std::array<uint32_t, 16>;

// The standard EGA colours, in palette order.
constexpr Palette kEgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace nascora
