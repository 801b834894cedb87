// SPDX-License-Identifier: MIT
// What a backend pays to pass the visible page on to a screen reader at a
// picture: its reading and what changed since the last one. The program's
// own drawing pays for keeping the texts (the screen and key benchmarks).
#include <benchmark/benchmark.h>

#include "backends/screen_text/screen_reading.h"
#include "headless_session.h"
#include "platform/graphics.h"
#include "prediction/prediction.h"
#include "ratio_report.h"

namespace nascora::bench {
namespace {

// Runs `screens` up to their first wait for a key and times the reading of
// the page shown there.
void time_reading_at_first_wait(benchmark::State& state, const std::function<void()>& screens) {
    double ns = 0;
    HeadlessBackend backend;
    backend.on_script_end = [&] {
        ScreenReading before = read_screen();
        Clock::time_point start = Clock::now();
        for (auto _ : state) {
            ScreenReading now = read_screen();
            benchmark::DoNotOptimize(announcement(before, now));
        }
        ns = ns_per_iteration(state, start);
        return false;
    };
    in_program(backend, screens);
    report(state, ns);
}

void BM_ReadScreen_Menu(benchmark::State& state) {
    time_reading_at_first_wait(state, [] { run_screens_from(Screen::main_screen); });
}
BENCHMARK(BM_ReadScreen_Menu);

void BM_ReadScreen_Graph(benchmark::State& state) {
    time_reading_at_first_wait(state, [] {
        setactivepage(1);
        setvisualpage(1);
        month_h = 4;
        day_h = 9;
        month_w = 7;
        day_w = 22;
        run_screens_from(calc_days(month_h, month_w, day_h, day_w));
    });
}
BENCHMARK(BM_ReadScreen_Graph);

}  // namespace
}  // namespace nascora::bench
