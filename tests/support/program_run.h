// SPDX-License-Identifier: MIT
// Runs the program, or a piece of it, in-process on the headless backend
// with a key script, and keeps what it showed and sounded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "platform/page.h"

namespace nascora::testing {

struct Run {
    int exit_code = 0;
    bool out_of_keys = false;
    // The visible page at each wait for a key, in order.
    std::vector<Page> waits;
    // What nascora-headless would print: "wait NNN", "beep HZ MS".
    std::vector<std::string> events;
    int beeps() const;
    // Beeps heard after wait `index` was answered and before the next wait.
    int beeps_after_wait(int index) const;
};

// The whole program with the script (in the syntax of nascora-headless);
// `at_wait` as for run_with.
Run run_program_with(const std::string& script, const std::function<void(int)>& at_wait = {});

// `entry` instead of the whole program; it runs with graphics already open
// and the screen extent set, as after the title animation. `at_wait` is
// called at each wait with its number, before the next key is typed.
Run run_with(const std::string& script, const std::function<void()>& entry,
             const std::function<void(int)>& at_wait = {});

}  // namespace nascora::testing
