// SPDX-License-Identifier: MIT
// Every figure of the benchmarks is a ratio to one unit measured in the
// same run: clearing one 640 x 350 page with memset. Ratios hold on a noisy
// machine where absolute times do not. The unit, like a benchmark's own
// floor, is measured beside every run of every benchmark, the same way and
// for as long, so that what slows the machine down at one moment slows the
// run and what it is compared with alike.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/page.h"

namespace nascora::bench {

using Clock = std::chrono::steady_clock;

// The unit: one page cleared with memset.
void clear_page(Page& page);

// Every measurement of the unit so far, in order, in ns a page clear.
const std::vector<double>& unit_measurements();

// Nanoseconds per iteration since `start`.
double ns_per_iteration(const benchmark::State& state, Clock::time_point start);

// Sets the counters of a finished benchmark whose iterations took `ns`
// each: "ratio", its time over the unit's. The unit is timed in one loop
// lasting as long as the benchmark's own, right after it, and averaged
// with its measurement right before.
void report(benchmark::State& state, double ns);

// The same, and "x_floor", its time over that of its own floor, one call
// of `floor_work` (the least its pixel writes can cost), measured the same
// way and kept under `floor_name`.
void report(benchmark::State& state, double ns, const std::string& floor_name,
            const std::function<void()>& floor_work);

}  // namespace nascora::bench
