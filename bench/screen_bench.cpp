// SPDX-License-Identifier: MIT
// Each screen's whole drawing, as the program draws it.
#include <benchmark/benchmark.h>

#include "common/main_screen.h"
#include "headless_session.h"
#include "intro/intro.h"
#include "menu/menu.h"
#include "platform/graphics.h"
#include "prediction/prediction.h"
#include "ratio_report.h"
#include "wipe_rectangles.h"

namespace nascora::bench {
namespace {

// Birthdays away from the first of January, so the graph has bars both ways.
void choose_birthdays() {
    month_h = 2;
    day_h = 4;
    month_w = 8;
    day_w = 19;
}

// The title animation up to its prompt, which a Space answers.
void BM_TitleAnimation(benchmark::State& state) {
    double ns = 0;
    HeadlessBackend backend;
    // Queues a new Space whenever the keys run out, so the prompt is answered in every iteration.
    // Returning true keeps the program running; the number of iterations is not known in advance,
    // so the keys cannot be queued beforehand.
    backend.on_script_end = [&] {
        backend.type_later({{pc_keys::kSpace}, false});
        return true;
    };
    in_program(backend, [&] {
        Clock::time_point start = Clock::now();
        for (auto _ : state) babyscreen();
        ns = ns_per_iteration(state, start);
    });
    report(state, ns);
}
BENCHMARK(BM_TitleAnimation);

void BM_TileWipe(benchmark::State& state) {
    // Scratch memory for the floor; clear_screen() does not receive it. Being static, it can be
    // used in the floor's lambda without a capture.
    static Page page;
    double ns = 0;
    HeadlessBackend backend;
    in_program(backend, [&] {
        Clock::time_point start = Clock::now();
        for (auto _ : state) clear_screen();
        ns = ns_per_iteration(state, start);
    });
    state.SetLabel("x_floor <= 2");
    // The floor's rectangles overlap, as they share the corner (40, 40). Its 170 rectangles write
    // about 7.18 million bytes, some 32 times the 224000 of one page, so this floor lies far above
    // a single page clear.
    report(state, ns, "wipe", [] { fill_wipe_rectangles_with_memset(page); });
}
BENCHMARK(BM_TileWipe);

void BM_MainScreenWithMenu(benchmark::State& state) {
    double ns = 0;
    HeadlessBackend backend;
    in_program(backend, [&] {
        Clock::time_point start = Clock::now();
        for (auto _ : state) {
            main_screen();
            main_menu();
        }
        ns = ns_per_iteration(state, start);
    });
    report(state, ns);
}
BENCHMARK(BM_MainScreenWithMenu);

void BM_GraphScreen(benchmark::State& state) {
    double ns = 0;
    HeadlessBackend backend;
    in_program(backend, [&] {
        // Page 1 is both drawn on and shown, and is chosen before the clock starts so that the
        // switch is not timed.
        setactivepage(1);
        setvisualpage(1);
        choose_birthdays();
        Clock::time_point start = Clock::now();
        // Both months come first, then both days: 2, 8, 4, 19.
        for (auto _ : state) calc_days(month_h, month_w, day_h, day_w);
        ns = ns_per_iteration(state, start);
    });
    report(state, ns);
}
BENCHMARK(BM_GraphScreen);

}  // namespace
}  // namespace nascora::bench
