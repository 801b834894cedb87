// SPDX-License-Identifier: MIT
#include "ratio_report.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "platform/page.h"

namespace nascora::bench {

namespace {

// Something measured beside the benchmarks, and its measurements so far.
struct Beside {
    std::vector<double> measured;  // ns a call
};

// `count` calls of `work` in one loop, as a benchmark's loop runs its own:
// ns a call.
template <typename Work>
double time_calls(const Work& work, long count) {
    Clock::time_point start = Clock::now();
    for (long i = 0; i < count; ++i) work();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
           static_cast<double>(count);
}

// Measures `work` for about as long as the run just done (`run_ns`, all its
// iterations together) and returns the mean of this measurement and the one
// before it, which ended where the run began.
template <typename Work>
double measure_beside(Beside& beside, const Work& work, double run_ns) {
    if (beside.measured.empty()) {
        // Warm up as a benchmark's first runs do, and learn how many calls
        // a loop of a given length takes.
        for (Clock::time_point start = Clock::now();
             std::chrono::duration<double, std::milli>(Clock::now() - start).count() < 50;)
            work();
        long calls = 1;
        double ns;
        while ((ns = time_calls(work, calls)) * static_cast<double>(calls) < 1e6) calls *= 2;
        beside.measured.push_back(ns);
    }
    double before = beside.measured.back();
    // At least 20 ms, so that a short run (one of those Google Benchmark
    // makes to find the number of iterations) still leaves a steady
    // measurement for the run after it.
    double length = std::max(run_ns, 20e6);
    double after = time_calls(work, std::max(1L, std::lround(length / before)));
    beside.measured.push_back(after);
    return (before + after) / 2;
}

struct Unit : Beside {
    // Aligned like the page of the unit's own row: memset's speed depends
    // on where a page starts.
    alignas(64) Page page;
};

Unit& unit() {
    static Unit u;
    return u;
}

std::map<std::string, Beside>& floors() {
    static std::map<std::string, Beside> all;
    return all;
}

double run_ns(const benchmark::State& state, double ns) {
    return ns * static_cast<double>(state.iterations());
}

}  // namespace

void clear_page(Page& page) {
    std::memset(page.pixels.data(), 0, page.pixels.size());
    benchmark::ClobberMemory();
}

const std::vector<double>& unit_measurements() {
    return unit().measured;
}

double ns_per_iteration(const benchmark::State& state, Clock::time_point start) {
    double elapsed = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    return state.iterations() > 0 ? elapsed / static_cast<double>(state.iterations()) : 0;
}

void report(benchmark::State& state, double ns) {
    Unit& u = unit();
    state.counters["ratio"] = ns / measure_beside(
                                       u, [&u] { clear_page(u.page); }, run_ns(state, ns));
}

void report(benchmark::State& state, double ns, const std::string& floor_name,
            const std::function<void()>& floor_work) {
    report(state, ns);
    state.counters["x_floor"] =
        ns / measure_beside(floors()[floor_name], floor_work, run_ns(state, ns));
}

}  // namespace nascora::bench
