// Every figure of the benchmarks is a ratio to one unit measured in the
// same run: clearing one 640 x 350 page with memset. Ratios hold on a noisy
// machine where absolute times do not. The unit is measured beside every
// row, the same way and for as long, so that what slows the machine down
// at one moment slows row and unit alike.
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

// The unit's time: page clears timed in one loop lasting about as long as
// the row just measured (`row_ns`, all its iterations together), right
// after it, averaged with the measurement right before it.
double unit_ns_beside(double row_ns);
// Every measurement of the unit so far, in order.
const std::vector<double>& unit_measurements();

// The time of one call of `work`, measured the same way once in this
// process and kept under `name`.
double floor_ns(const std::string& name, const std::function<void()>& work);

// Nanoseconds per iteration since `start`.
double ns_per_iteration(const benchmark::State& state, Clock::time_point start);

// Sets the counters of a finished benchmark: "ratio", its time per
// iteration over one page clear measured beside it, and, for a floor of its
// own, "x_floor", its time over that floor's.
void report(benchmark::State& state, double ns, double own_floor_ns = 0);

}  // namespace nascora::bench
