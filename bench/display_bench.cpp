// SPDX-License-Identifier: MIT
// Turning a page into the window's pixels, as every present does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "headless_session.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "prediction/prediction.h"
#include "ratio_report.h"

namespace nascora::bench {
namespace {

// Times the conversion of one drawn page into 4-byte pixels, by page_to_argb_plain and by
// page_to_argb. Both go through the same template and share the page from graph_page(), the buffer
// from argb_buffer() and the floor kept as "argb", a memset of that buffer. Page and buffer are
// fetched before the clock starts, so drawing and allocation stay out of the figure.
constexpr size_t kArgbBytes = size_t{kScreenWidth} * kScreenHeight * 4;

// The graph screen, a page with every colour the program shows.
const Page& graph_page() {
    static Page page;
    static bool drawn = false;
    if (!drawn) {
        HeadlessBackend backend;
        in_program(backend, [] {
            setactivepage(1);
            calc_days(2, 8, 4, 19);
            // Copied while the program is still open; the static copy then serves later runs
            // without drawing again.
            page = framebuffer().page(1);
        });
        drawn = true;
    }
    return page;
}

uint32_t* argb_buffer() {
    // aligned_alloc wants a size that is a multiple of the alignment: 640 x 350 x 4 is 896000, or
    // 14000 times 64.
    static auto* out = static_cast<uint32_t*>(std::aligned_alloc(64, kArgbBytes));
    return out;
}

void argb_floor() {
    std::memset(argb_buffer(), 0, kArgbBytes);
    benchmark::ClobberMemory();
}

template <void (*convert)(const Page&, const Palette&, uint32_t*, int)>
void BM_PageToArgb(benchmark::State& state) {
    const Page& page = graph_page();
    uint32_t* out = argb_buffer();
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        convert(page, kEgaPalette, out, kScreenWidth);
        benchmark::ClobberMemory();
    }
    double ns = ns_per_iteration(state, start);
    report(state, ns, "argb", argb_floor);
}

void BM_PageToArgb_Plain(benchmark::State& state) {
    BM_PageToArgb<page_to_argb_plain>(state);
}
BENCHMARK(BM_PageToArgb_Plain);

void BM_PageToArgb_Display(benchmark::State& state) {
    state.SetLabel("ratio <= 4");
    BM_PageToArgb<page_to_argb>(state);
}
BENCHMARK(BM_PageToArgb_Display);

}  // namespace
}  // namespace nascora::bench
