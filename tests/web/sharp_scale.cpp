// SPDX-License-Identifier: MIT
// The window's sharp rule for the web tests: reads a page of palette
// indices (640 x 350 bytes, row by row) on standard input and writes it
// scaled to W x H as the window's PrtSc scales it, as bytes R, G, B a
// pixel, row by row, on standard output.
//
//   nascora-sharp-scale W H < page > picture
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "backends/desktop/pictures/screenshot.h"

int main(int argc, char** argv) {
    using namespace nascora;
    if (argc != 3) {
        std::fprintf(stderr, "usage: nascora-sharp-scale W H < page > picture\n");
        return 2;
    }
    Size size{std::atoi(argv[1]), std::atoi(argv[2])};
    if (size.w <= 0 || size.h <= 0 || size.w > 8192 || size.h > 8192) {
        std::fprintf(stderr, "nascora-sharp-scale: a size of 1 to 8192 pixels a side\n");
        return 2;
    }
    Page page;
    if (std::fread(page.pixels.data(), 1, page.pixels.size(), stdin) != page.pixels.size()) {
        std::fprintf(stderr, "nascora-sharp-scale: the page is %zu bytes\n", page.pixels.size());
        return 2;
    }
    std::vector<uint32_t> picture = scaled_picture(page, kEgaPalette, size);
    std::vector<unsigned char> bytes;
    bytes.reserve(picture.size() * 3);
    for (uint32_t rgb : picture) {
        bytes.push_back(static_cast<unsigned char>(rgb >> 16));
        bytes.push_back(static_cast<unsigned char>(rgb >> 8));
        bytes.push_back(static_cast<unsigned char>(rgb));
    }
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? 0 : 1;
}
