#include "ratio_report.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "platform/page.h"

namespace nascora::bench {

namespace {

std::map<std::string, double>& measured_floors() {
    static std::map<std::string, double> floors;
    return floors;
}

// The best of many batch means: what other work on the machine adds to a
// batch, the best one holds least of. Like the table's best of five runs.
double best_ns(const std::function<void()>& work) {
    using std::chrono::duration;
    // Warm up first: the clock speed and the caches settle.
    for (Clock::time_point start = Clock::now();
         std::chrono::duration<double, std::milli>(Clock::now() - start).count() < 50;)
        work();
    int calls = 1;
    for (;;) {  // batches of about a millisecond
        Clock::time_point start = Clock::now();
        for (int i = 0; i < calls; ++i) work();
        if (duration<double, std::milli>(Clock::now() - start).count() > 1.0) break;
        calls *= 2;
    }
    std::vector<double> batches;
    for (int batch = 0; batch < 31; ++batch) {
        Clock::time_point start = Clock::now();
        for (int i = 0; i < calls; ++i) work();
        batches.push_back(duration<double, std::nano>(Clock::now() - start).count() / calls);
    }
    return *std::min_element(batches.begin(), batches.end());
}

}  // namespace

void clear_page(Page& page) {
    std::memset(page.pixels.data(), 0, page.pixels.size());
    benchmark::ClobberMemory();
}

namespace {

struct Unit {
    // Aligned like the page of the unit's own row: memset's speed depends
    // on where a page starts.
    alignas(64) Page page;
    std::vector<double> measured;  // ns a clear
};

Unit& unit() {
    static Unit u;
    return u;
}

// `count` page clears in one loop, as a benchmark's loop runs its work.
double time_clears(long count) {
    Page& page = unit().page;
    Clock::time_point start = Clock::now();
    for (long i = 0; i < count; ++i) clear_page(page);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
           static_cast<double>(count);
}

}  // namespace

double unit_ns_beside(double row_ns) {
    Unit& u = unit();
    if (u.measured.empty()) {
        // Warm up as the benchmarks' own first runs do, and learn how
        // many clears a loop of a given length takes.
        for (Clock::time_point start = Clock::now();
             std::chrono::duration<double, std::milli>(Clock::now() - start).count() < 50;)
            clear_page(u.page);
        u.measured.push_back(time_clears(1000));
    }
    double before = u.measured.back();
    // At least 20 ms, so that a short row (one of those Google Benchmark
    // runs to find the number of iterations) still leaves a steady
    // measurement for the row after it.
    double length = std::max(row_ns, 20e6);
    long count = std::max(1L, std::lround(length / before));
    double after = time_clears(count);
    u.measured.push_back(after);
    return (before + after) / 2;
}

const std::vector<double>& unit_measurements() {
    return unit().measured;
}

double floor_ns(const std::string& name, const std::function<void()>& work) {
    auto found = measured_floors().find(name);
    if (found != measured_floors().end()) return found->second;
    double ns = best_ns(work);
    measured_floors()[name] = ns;
    return ns;
}

double ns_per_iteration(const benchmark::State& state, Clock::time_point start) {
    double elapsed = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    return state.iterations() > 0 ? elapsed / static_cast<double>(state.iterations()) : 0;
}

void report(benchmark::State& state, double ns, double own_floor_ns) {
    double row_ns = ns * static_cast<double>(state.iterations());
    state.counters["ratio"] = ns / unit_ns_beside(row_ns);
    if (own_floor_ns > 0) state.counters["x_floor"] = ns / own_floor_ns;
}

}  // namespace nascora::bench
