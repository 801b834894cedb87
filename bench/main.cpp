// SPDX-License-Identifier: MIT
// Runs the benchmarks five times each and prints one table: every figure as
// a ratio to clearing one page, the best and the median of the runs, and
// the target where there is one. A benchmark's label names its target as
// "COUNTER <= LIMIT".
//
//   build/release/bench/nascora_bench [--benchmark_filter=REGEX]
//
// Any Google Benchmark option may follow; --benchmark_format gives
// Google Benchmark's own output instead of the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ratio_report.h"

namespace nascora::bench {
namespace {

// Runs the chosen benchmarks and prints one line for each that succeeds, with the best and median
// of its repetitions. main() puts its defaults ahead of the caller's options and passes a
// TableReporter to the library, unless the caller asked for a format. The library then calls
// ReportContext() first, ReportRuns() as benchmarks finish and Finalize() last. ReportRuns()
// gathers the counters that report() set, reduces them with spread() and has verdict() hold the
// best against the label's limit.
struct Spread {
    double best = 0, median = 0;
};

// Takes a copy, as sorting would disturb the caller's order. Five values give the third as median,
// four give the upper of the middle two, and none gives zeros.
Spread spread(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2]};
}

class TableReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override {
        std::printf(
            "Each figure is a ratio to clearing one 640 x 350 page with memset; x_floor is\n"
            "the ratio to the benchmark's own memset floor. Both are measured beside every\n"
            "run, the same way and for as long; best and median of the runs.\n\n");
        std::printf("%-36s %9s %9s %9s %9s  %s\n", "benchmark", "ratio", "median", "x_floor",
                    "median", "target");
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<double> ratios, floors;
        std::string name, label;
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as mean and deviation,
            // which would distort the best and median taken here.
            if (run.run_type != Run::RT_Iteration) continue;
            if (run.error_occurred) {
                std::printf("%-36s failed: %s\n", run.benchmark_name().c_str(),
                            run.error_message.c_str());
                return;
            }
            name = run.run_name.str();
            label = run.report_label;
            if (auto r = run.counters.find("ratio"); r != run.counters.end())
                ratios.push_back(r->second);
            if (auto f = run.counters.find("x_floor"); f != run.counters.end())
                floors.push_back(f->second);
        }
        // A call that holds nothing but aggregates leaves the name empty and prints no line.
        if (name.empty()) return;
        Spread ratio = spread(ratios), floor = spread(floors);
        std::printf("%-36s %9.3f %9.3f ", name.c_str(), ratio.best, ratio.median);
        if (floors.empty()) {
            std::printf("%9s %9s ", "", "");
        } else {
            std::printf("%9.3f %9.3f ", floor.best, floor.median);
        }
        std::printf(" %s\n", verdict(label, ratio, floor).c_str());
        std::fflush(stdout);
    }

    void Finalize() override {
        Spread unit = spread(unit_measurements());
        std::printf("\nOne page clear: %.0f ns at best, %.0f ns median, in %zu measurements.\n",
                    unit.best, unit.median, unit_measurements().size());
    }

private:
    static std::string verdict(const std::string& label, Spread ratio, Spread floor) {
        char counter[32];
        double limit;
        // "x_floor <= 2" yields the counter "x_floor" and the limit 2; a label of another shape,
        // the empty one included, is printed unchanged. The width 31 leaves room for the closing
        // zero in `counter`.
        if (std::sscanf(label.c_str(), "%31s <= %lf", counter, &limit) != 2) return label;
        // The best run decides, not the median: a best x_floor of 1.8 meets a limit of 2 even if
        // the median is 2.3. A counter of another name is judged by the ratio.
        double value = std::strcmp(counter, "x_floor") == 0 ? floor.best : ratio.best;
        return label + (value <= limit ? "  met" : "  MISSED");
    }
};

}  // namespace
}  // namespace nascora::bench

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    // Defaults first, so that the caller's options override them.
    static char repetitions[] = "--benchmark_repetitions=5";
    static char min_time[] = "--benchmark_min_time=0.1";
    args.insert(args.begin() + 1, {repetitions, min_time});
    bool own_format = false;
    // Looks through argv because the defaults are in `args` alone. The 18 characters compared are
    // the bare option name, so any value after it matches.
    for (int i = 1; i < argc; ++i)
        own_format |= std::strncmp(argv[i], "--benchmark_format", 18) == 0;
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    if (own_format) {
        benchmark::RunSpecifiedBenchmarks();
    } else {
        nascora::bench::TableReporter table;
        benchmark::RunSpecifiedBenchmarks(&table);
    }
    benchmark::Shutdown();
    return 0;
}
