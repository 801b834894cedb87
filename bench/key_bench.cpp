// SPDX-License-Identifier: MIT
// What one key costs, from the key to the next wait: the program's own key
// handling, drawing and keyboard calls included.
#include <benchmark/benchmark.h>

#include "headless_session.h"
#include "platform/graphics.h"
#include "prediction/prediction.h"
#include "ratio_report.h"

namespace nascora::bench {
namespace {

using pc_keys::extended;

void BM_MenuMoveDown(benchmark::State& state) {
    double ns = time_key_cycle(state, [] { run_screens_from(Screen::main_screen); },
                               {extended(pc_keys::kDown)});
    report(state, ns);
}
BENCHMARK(BM_MenuMoveDown);

// Enter on "INSTRUCTION" opens the window, Space closes it again.
void BM_InstructionOpenAndClose(benchmark::State& state) {
    double ns = time_key_cycle(state, [] { run_screens_from(Screen::main_screen); },
                               {pc_keys::kEnter, pc_keys::kSpace});
    report(state, ns);
}
BENCHMARK(BM_InstructionOpenAndClose);

// Right: the column put back, the readout redrawn, the next column saved and
// the cursor line drawn over it.
void BM_CursorStep(benchmark::State& state) {
    double ns = time_key_cycle(state,
                               [] {
                                   setactivepage(1);
                                   setvisualpage(1);
                                   month_h = 2;
                                   day_h = 4;
                                   month_w = 8;
                                   day_w = 19;
                                   run_screens_from(calc_days(month_h, month_w, day_h, day_w));
                               },
                               {extended(pc_keys::kRight)});
    state.SetLabel("ratio <= 1");
    report(state, ns);
}
BENCHMARK(BM_CursorStep);

}  // namespace
}  // namespace nascora::bench
