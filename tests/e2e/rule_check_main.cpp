// SPDX-License-Identifier: MIT
// e2e_rule_check PAGE.png WINDOW.ppm LEVELS [WIDTHxHEIGHT]
//
// Exit 0 when every pixel of the screenshot WINDOW.ppm is within LEVELS of
// what the window's sharp scaling makes of the page PAGE.png (written by
// the headless program): the page scaled up by whole factors, then
// linearly down to the 4:3 picture area, black around it. LEVELS 0 asks
// for the very pixels. With a size, the screenshot must have it. 1 with
// the count of pixels off, the largest difference and the first few on
// stdout when not; 2 when a file cannot be read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "backends/sharp_scaling/sharp_scaler.h"
#include "images.h"
#include "window_model.h"

int main(int argc, char** argv) {
    using namespace nascora::e2e;
    int levels = -1, want_w = 0, want_h = 0;
    if ((argc != 4 && argc != 5) || std::sscanf(argv[3], "%d", &levels) != 1 || levels < 0 ||
        (argc == 5 && (std::sscanf(argv[4], "%dx%d", &want_w, &want_h) != 2 || want_w <= 0))) {
        std::fprintf(stderr, "usage: e2e_rule_check PAGE.png WINDOW.ppm LEVELS [WIDTHxHEIGHT]\n");
        return 2;
    }
    std::string why;
    auto page_bytes = read_file(argv[1], why);
    auto page = page_bytes ? decode_indexed_png(*page_bytes, why) : std::nullopt;
    auto window_bytes = page ? read_file(argv[2], why) : std::nullopt;
    auto window = window_bytes ? decode_ppm(*window_bytes, why) : std::nullopt;
    if (!window) {
        std::fprintf(stderr, "e2e_rule_check: %s\n", why.c_str());
        return 2;
    }
    if (want_w && (window->width != want_w || window->height != want_h)) {
        std::printf("the window is %d x %d, not %d x %d\n", window->width, window->height, want_w,
                    want_h);
        return 1;
    }
    std::vector<uint32_t> pixels;
    for (uint8_t index : page->index) {
        const Rgb& c = kEga[index & 15];
        pixels.push_back(0xFF000000u | c.r << 16 | c.g << 8 | c.b);
    }
    int w = window->width, h = window->height;
    std::vector<uint32_t> want(static_cast<size_t>(w) * h, 0);
    Area area = picture_area(w, h);
    nascora::SharpScaler scaler(page->width, page->height, area.w, area.h);
    scaler.paint_all(pixels.data(), page->width * 4, want.data() + area.y * w + area.x, w * 4);

    long off = 0;
    int largest = 0;
    std::string first;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = want[static_cast<size_t>(y) * w + x];
            Rgb got = window->at(x, y), rule = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
            int d = std::max(
                {std::abs(got.r - rule.r), std::abs(got.g - rule.g), std::abs(got.b - rule.b)});
            largest = std::max(largest, d);
            if (d <= levels) continue;
            if (++off <= 5) {
                char line[128];
                std::snprintf(line, sizeof line, "  at %d,%d: %02x%02x%02x, not %02x%02x%02x\n", x,
                              y, got.r, got.g, got.b, rule.r, rule.g, rule.b);
                first += line;
            }
        }
    std::printf(
        "%d x %d window, picture %d x %d at %d,%d: %ld pixels more than %d levels off, "
        "at most %d off\n%s",
        w, h, area.w, area.h, area.x, area.y, off, levels, largest, first.c_str());
    return off == 0 ? 0 : 1;
}
