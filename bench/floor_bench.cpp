// SPDX-License-Identifier: MIT
// The floors: what the pixel writes alone cost with memset.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/page.h"
#include "ratio_report.h"
#include "wipe_rectangles.h"

namespace nascora::bench {
namespace {

// The baseline every ratio is taken against, measured here as a benchmark
// of its own: its ratio shows how steady the machine was.
void BM_Floor_PageClearMemset(benchmark::State& state) {
    alignas(64) static Page page;  // as the unit's page
    Clock::time_point start = Clock::now();
    for (auto _ : state) clear_page(page);
    report(state, ns_per_iteration(state, start));
}
BENCHMARK(BM_Floor_PageClearMemset);

// Writing a page's worth of 4-byte window pixels (896 KB), the least that
// turning a page into display pixels can cost.
void BM_Floor_ArgbPageMemset(benchmark::State& state) {
    constexpr size_t kBytes = size_t{kScreenWidth} * kScreenHeight * 4;
    static auto* out = static_cast<uint32_t*>(std::aligned_alloc(64, kBytes));
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        std::memset(out, 0, kBytes);
        benchmark::ClobberMemory();
    }
    report(state, ns_per_iteration(state, start));
}
BENCHMARK(BM_Floor_ArgbPageMemset);

// The same rectangles the tile wipe fills, row by row.
void BM_Floor_WipeRectanglesMemset(benchmark::State& state) {
    static Page page;
    Clock::time_point start = Clock::now();
    for (auto _ : state) fill_wipe_rectangles_with_memset(page);
    report(state, ns_per_iteration(state, start));
}
BENCHMARK(BM_Floor_WipeRectanglesMemset);

}  // namespace
}  // namespace nascora::bench
