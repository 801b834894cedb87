// SPDX-License-Identifier: MIT
// Runs of the whole program with every wait watched, and the shrinking of a
// key sequence that breaks something to the shortest that still does.
#pragma once

#include <functional>
#include <string>

#include "backends/headless/headless_backend.h"
#include "screen_watch.h"
#include "shell/shell.h"

namespace nascora::robustness {

// The exit code of a run stopped at the first problem.
constexpr int kStoppedCode = 99;

// What is wrong at a wait, or "".
using WaitCheck = std::function<std::string(WaitWatch& watch, const Page& page)>;

inline std::string watch_checks(WaitWatch& watch, const Page& page) {
    return watch.check(page);
}

// Runs the program on the backend until it ends, runs out of keys or meets
// a problem, and returns the problem, or "". The program must end only
// through its exits, with exit code 1.
inline std::string run_watched(HeadlessBackend& backend, WaitWatch& watch,
                               const WaitCheck& check = watch_checks) {
    std::string problem;
    backend.on_wait = [&](int, const Page& page) {
        problem = check(watch, page);
        if (!problem.empty()) throw ProgramExit{kStoppedCode};
    };
    int code = run_program(backend, [] { nascora::main(); });
    if (problem.empty() && !backend.out_of_keys() && code != 1)
        problem = say("the program ended with exit code ", code);
    return problem;
}

// The problem the script meets, from the start of the program, or "".
inline std::string problem_of(const KeyScript& script, const WaitCheck& check = watch_checks,
                              Allowances allow = {}) {
    HeadlessBackend backend(script);
    WaitWatch watch(allow);
    return run_watched(backend, watch, check);
}

// Leaves out ever smaller runs of items as long as the script still meets
// a problem; at most `budget` replays.
inline KeyScript shrink(KeyScript script, const WaitCheck& check = watch_checks,
                        int budget = 4000) {
    for (size_t chunk = script.size() / 2; chunk >= 1 && budget > 0; chunk /= 2) {
        for (size_t start = 0; start < script.size() && budget > 0;) {
            KeyScript shorter = script;
            size_t end = std::min(start + chunk, shorter.size());
            shorter.erase(shorter.begin() + start, shorter.begin() + end);
            --budget;
            if (!problem_of(shorter, check).empty()) {
                script = std::move(shorter);
            } else {
                start += chunk;
            }
        }
    }
    return script;
}

}  // namespace nascora::robustness
