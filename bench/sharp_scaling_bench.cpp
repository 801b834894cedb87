// SPDX-License-Identifier: MIT
// The sharp scaling on the processor, as the window without OpenGL (and
// PrtSc) does it: the graph screen painted whole, a line of text's rows
// painted alone, and the taps made for a new size. The floor is writing
// the picture's pixels once with memset.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "backends/sharp_scaling/sharp_scaler.h"
#include "headless_session.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "prediction/prediction.h"
#include "ratio_report.h"

namespace nascora::bench {
namespace {

constexpr std::ptrdiff_t kPagePitch = kScreenWidth * sizeof(uint32_t);

// The graph screen's pixels, 0xFFRRGGBB.
const std::vector<uint32_t>& graph_pixels() {
    static std::vector<uint32_t> pixels;
    if (pixels.empty()) {
        Page page;
        HeadlessBackend backend;
        in_program(backend, [&] {
            setactivepage(1);
            calc_days(2, 8, 4, 19);
            page = framebuffer().page(1);
        });
        pixels.resize(size_t{kScreenWidth} * kScreenHeight);
        page_to_argb(page, kEgaPalette, pixels.data(), kScreenWidth);
    }
    return pixels;
}

std::vector<uint32_t>& picture_buffer(int w, int h) {
    static std::vector<uint32_t> buffer;
    buffer.resize(static_cast<size_t>(w) * h);
    return buffer;
}

// args: picture width, height, and the page rows painted (350 for all).
void BM_SharpPaint(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    int rows = static_cast<int>(state.range(2));
    const std::vector<uint32_t>& page = graph_pixels();
    std::vector<uint32_t>& out = picture_buffer(w, h);
    SharpScaler scaler(kScreenWidth, kScreenHeight, w, h);
    // A line of text in the middle of the screen, or the whole.
    int first = rows >= kScreenHeight ? 0 : 168, last = first + rows - 1;
    SharpRows painted = scaler.rows_showing(first, last);
    size_t bytes = static_cast<size_t>(painted.last - painted.first + 1) * w * sizeof(uint32_t);
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        scaler.paint(page.data(), kPagePitch, first, last, out.data(), w * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
    double ns = ns_per_iteration(state, start);
    uint32_t* rows_out = out.data() + static_cast<size_t>(painted.first) * w;
    report(
        state, ns,
        "picture " + std::to_string(w) + "x" + std::to_string(h) + " rows " + std::to_string(rows),
        [&] {
            std::memset(rows_out, 0, bytes);
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_SharpPaint)
    ->Args({1280, 960, 350})
    ->Args({1024, 768, 350})
    ->Args({1440, 1080, 350})
    ->Args({3840, 2880, 350})
    ->Args({1280, 960, 14})
    ->Args({3840, 2880, 14})
    ->Unit(benchmark::kMillisecond);

// Once per size: what the window spends on a resize before its first
// picture at the new size.
void BM_SharpTaps(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        SharpScaler scaler(kScreenWidth, kScreenHeight, w, h);
        benchmark::DoNotOptimize(scaler);
    }
    report(state, ns_per_iteration(state, start));
}
BENCHMARK(BM_SharpTaps)->Args({1280, 960})->Args({3840, 2880})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nascora::bench
