// SPDX-License-Identifier: MIT
#include "headless_session.h"

#include "platform/graphics.h"
#include "platform/platform.h"
#include "ratio_report.h"
#include "shell/shell.h"

namespace nascora::bench {

// Runs benchmark bodies in a headless program and, for key benchmarks, turns its waits for keys
// into iterations. in_program() registers driver and font before mode(), and asks for the screen
// extent after it, as getmaxx() depends on the open mode.
void in_program(HeadlessBackend& backend, const std::function<void()>& body) {
    run_program(backend, [&] {
        registerbgidriver(EGAVGA_driver);
        registerbgifont(triplex_font);
        mode();
        MaxX = getmaxx();
        MaxY = getmaxy();
        body();
    });
}

double time_key_cycle(benchmark::State& state, const std::function<void()>& screens,
                      const std::vector<pc_keys::Key>& cycle) {
    HeadlessBackend backend;
    size_t next = 0;
    bool timing = false;
    Clock::time_point start;
    double ns = 0;
    backend.on_script_end = [&] {
        // With two keys `next` runs 0, 1, 0, so every second wait ends an iteration. The first
        // wait starts the clock, which leaves the opening drawing out.
        if (next == 0) {
            if (!timing) start = Clock::now();
            timing = true;
            if (!state.KeepRunning()) {
                ns = ns_per_iteration(state, start);
                return false;  // out of keys ends the program
            }
        }
        backend.type_later({{cycle[next]}, false});
        next = (next + 1) % cycle.size();
        return true;
    };
    in_program(backend, screens);
    // ns is set where KeepRunning() ends the loop, so zero here means the screens returned before
    // that.
    if (ns == 0) state.SkipWithError("the program stopped waiting for keys");
    return ns;
}

void run_screens_from(Screen first) {
    for (Screen next = first;;) next = run_screen(next);
}

}  // namespace nascora::bench
