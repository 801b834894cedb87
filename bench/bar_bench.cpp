// SPDX-License-Identifier: MIT
// Solid bar fills through the platform against memset over the same pixels.
#include <benchmark/benchmark.h>

#include <cstring>

#include "headless_session.h"
#include "platform/graphics.h"
#include "platform/page.h"
#include "ratio_report.h"
#include "wipe_rectangles.h"

namespace nascora::bench {
namespace {

// Times solid bars drawn through bar() in a headless program and, in rows of their own, memset
// over the same rectangles. The floor rows time memset_rect() directly, while the solid rows time
// bar() inside in_program() and then hand memset_rect() to report() as the floor behind x_floor.
// Rect edges are inclusive, so kMenuRow, 142 to 492 and 77 to 89, writes 351 bytes in each of 13
// rows.
void memset_rect(Page& page, const Rect& r) {
    for (int y = r.top; y <= r.bottom; ++y)
        std::memset(page.row(y) + r.left, 7, r.right - r.left + 1);
    benchmark::ClobberMemory();
}

// Bars the program fills: the whole page, the graph screen's working area,
// a menu row's bar, a readout box.
const Rect kPage{0, 0, 639, 349};
const Rect kWorkingArea{3, 30, 638, 279};
const Rect kMenuRow{142, 77, 492, 89};
const Rect kReadoutBox{524, 162, 624, 184};

void BM_Floor_BarMemset(benchmark::State& state, Rect r) {
    static Page page;
    Clock::time_point start = Clock::now();
    for (auto _ : state) memset_rect(page, r);
    report(state, ns_per_iteration(state, start));
}

void BM_SolidBar(benchmark::State& state, const char* name, Rect r) {
    static Page page;
    double ns = 0;
    HeadlessBackend backend;
    in_program(backend, [&] {
        setfillstyle(SOLID_FILL, LIGHTGRAY);
        Clock::time_point start = Clock::now();
        for (auto _ : state) {
            bar(r.left, r.top, r.right, r.bottom);
            benchmark::ClobberMemory();
        }
        // Read before the program ends, so that its closing is not counted. The fill style is
        // likewise set before the clock starts.
        ns = ns_per_iteration(state, start);
    });
    state.SetLabel("x_floor <= 2");
    // The name is the key under which this floor's measurements are kept, so rectangles of
    // different sizes need different names.
    report(state, ns, std::string("bar ") + name, [&] { memset_rect(page, r); });
}

BENCHMARK_CAPTURE(BM_Floor_BarMemset, page, kPage);
BENCHMARK_CAPTURE(BM_SolidBar, page, "page", kPage);
BENCHMARK_CAPTURE(BM_Floor_BarMemset, working_area, kWorkingArea);
BENCHMARK_CAPTURE(BM_SolidBar, working_area, "working_area", kWorkingArea);
BENCHMARK_CAPTURE(BM_Floor_BarMemset, menu_row, kMenuRow);
BENCHMARK_CAPTURE(BM_SolidBar, menu_row, "menu_row", kMenuRow);
BENCHMARK_CAPTURE(BM_Floor_BarMemset, readout_box, kReadoutBox);
BENCHMARK_CAPTURE(BM_SolidBar, readout_box, "readout_box", kReadoutBox);

}  // namespace
}  // namespace nascora::bench
