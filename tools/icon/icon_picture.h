// SPDX-License-Identifier: MIT
// The program's icon: the title's question mark in the stroked font, in
// the colours of the title's largest line, on the title's dotted background
// inside its white border, drawn with the program's own drawing calls.
#pragma once

#include <cstdint>
#include <vector>

namespace nascora::icon {

// The sizes the icon is made in, in pixels a side.
inline constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

// The largest icon drawn one pixel a pixel. A larger one is drawn at half
// its size (or less) and scaled up by a whole factor: the stroked font
// grows no further, and the big pixels are how the window shows the program.
inline constexpr int kLargestDrawn = 128;

// An icon of size x size palette indices, row by row.
struct Picture {
    int size = 0;
    std::vector<uint8_t> pixels;
    uint8_t at(int x, int y) const { return pixels[y * size + x]; }
};

// Draws the icon of `size` pixels a side (8 to 2 x 640); opens graphics on
// a backend without a window to do so.
Picture draw(int size);

// The icon for a phone's launcher, read at 48 px: the question mark bold,
// in yellow on a blue tile that fills the whole square. `maskable`: for a
// launcher that masks it to its own shape, the mark kept well inside the
// middle circle of 80 % of the side that every mask keeps. `size` up to
// 4 x kLargestDrawn.
Picture draw_launcher(int size, bool maskable);

}  // namespace nascora::icon
