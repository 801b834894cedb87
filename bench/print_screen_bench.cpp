// SPDX-License-Identifier: MIT
// What PrtSc costs the window's thread: the page scaled as the window shows
// it, then packed as PNG, at the window's default size on a 1280 x 1024
// desktop.
#include <benchmark/benchmark.h>

#include "backends/desktop/pictures/screenshot.h"
#include "backends/png/png.h"
#include "ratio_report.h"

namespace nascora::bench {
namespace {

Page striped_page() {
    Page page;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            page.row(y)[x] = static_cast<uint8_t>((x / 8 + y / 14) % 16);
    return page;
}

void BM_PrintScreenScale(benchmark::State& state) {
    static const Page page = striped_page();
    Clock::time_point start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(scaled_picture(page, kEgaPalette, {1280, 960}));
    report(state, ns_per_iteration(state, start));
}
BENCHMARK(BM_PrintScreenScale)->Unit(benchmark::kMillisecond);

void BM_PrintScreenPng(benchmark::State& state) {
    static const std::vector<uint32_t> picture =
        scaled_picture(striped_page(), kEgaPalette, {1280, 960});
    Clock::time_point start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(encode_rgb_png(1280, 960, picture));
    report(state, ns_per_iteration(state, start));
}
BENCHMARK(BM_PrintScreenPng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nascora::bench
