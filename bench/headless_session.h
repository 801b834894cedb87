// SPDX-License-Identifier: MIT
// Running pieces of the program for the benchmarks: on the headless backend,
// through the platform layer, as the program runs them.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "common/shared.h"

namespace nascora::bench {

// Runs `body` in a headless program with graphics open and the screen
// extent set, as after the title animation.
void in_program(HeadlessBackend& backend, const std::function<void()>& body);

// Runs `screens` (which must come to wait for keys) and answers its waits
// with `cycle`, over and over; one benchmark iteration is one pass of the
// cycle, from the wait before its first key to the wait after its last.
// Returns the nanoseconds per iteration.
double time_key_cycle(benchmark::State& state, const std::function<void()>& screens,
                      const std::vector<pc_keys::Key>& cycle);

// The screens from the main screen on, as the program runs them.
void run_screens_from(Screen first);

}  // namespace nascora::bench
