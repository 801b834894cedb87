#include "ratio_report.h"

#include <algorithm>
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

double page_clear_ns() {
    static Page page;
    static const double ns = best_ns([] { clear_page(page); });
    return ns;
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
    state.counters["ratio"] = ns / page_clear_ns();
    if (own_floor_ns > 0) state.counters["x_floor"] = ns / own_floor_ns;
}

}  // namespace nascora::bench
