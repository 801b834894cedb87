// Every figure of the benchmarks is a ratio to one floor measured in the
// same run: clearing one 640 x 350 page with memset. Ratios hold on a noisy
// machine where absolute times do not.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/page.h"

namespace nascora::bench {

using Clock = std::chrono::steady_clock;

// The baseline: one page cleared with memset.
void clear_page(Page& page);
// The time of one page clear, measured once in this process, when first
// asked for: the best of many batches, after a warm-up.
double page_clear_ns();

// The time of one call of `work`, measured the same way once in this
// process and kept under `name`.
double floor_ns(const std::string& name, const std::function<void()>& work);

// Nanoseconds per iteration since `start`.
double ns_per_iteration(const benchmark::State& state, Clock::time_point start);

// Sets the counters of a finished benchmark: "ratio", its time per
// iteration over one page clear, and, for a floor of its own, "x_floor",
// its time over that floor's.
void report(benchmark::State& state, double ns, double own_floor_ns = 0);

}  // namespace nascora::bench
