// SPDX-License-Identifier: MIT
#include "support/program_run.h"

#include <gtest/gtest.h>

#include "common/shared.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace nascora::testing {

namespace {

// Plays a key script through a HeadlessBackend and records each wait's page and a text event per
// wait or beep, in the order they happen. run_program_with and run_with differ only in the entry
// they hand to run(), and the beep counters read the recorded event strings back. A script that
// does not parse fails the test but still runs, with no keys.
Run run(const std::string& script, const std::function<void()>& entry,
        const std::function<void(int)>& at_wait) {
    std::string error;
    std::optional<KeyScript> keys = parse_key_script(script, error);
    EXPECT_TRUE(keys.has_value()) << error;
    HeadlessBackend backend(keys.value_or(KeyScript{}));
    Run result;
    backend.on_wait = [&](int wait, const Page& page) {
        result.waits.push_back(page);
        char line[32];
        std::snprintf(line, sizeof line, "wait %03d", wait);
        result.events.push_back(line);
        if (at_wait) at_wait(wait);
    };
    backend.on_beep = [&](int hz, int ms) {
        result.events.push_back("beep " + std::to_string(hz) + " " + std::to_string(ms));
    };
    result.exit_code = run_program(backend, entry);
    result.out_of_keys = backend.out_of_keys();
    return result;
}

}  // namespace

int Run::beeps() const {
    int count = 0;
    for (const std::string& event : events) count += event.rfind("beep", 0) == 0;
    return count;
}

// The mark must be formatted exactly as run() writes its waits. With events "wait 001", "beep 440
// 10", "wait 002", index 1 gives 1; an index that never occurs gives 0.
int Run::beeps_after_wait(int index) const {
    char mark[32];
    std::snprintf(mark, sizeof mark, "wait %03d", index);
    int count = 0;
    bool inside = false;
    for (const std::string& event : events) {
        if (event.rfind("wait", 0) == 0) {
            if (inside) break;
            inside = event == mark;
        } else if (inside) {
            ++count;
        }
    }
    return count;
}

Run run_program_with(const std::string& script, const std::function<void(int)>& at_wait) {
    return run(
        script, [] { nascora::main(); }, at_wait);
}

Run run_with(const std::string& script, const std::function<void()>& entry,
             const std::function<void(int)>& at_wait) {
    return run(
        script,
        [&] {
            // The extent is read only after mode(), since getmaxx and getmaxy answer for the
            // current graphics mode.
            registerbgidriver(EGAVGA_driver);
            registerbgifont(triplex_font);
            mode();
            MaxX = getmaxx();
            MaxY = getmaxy();
            entry();
        },
        at_wait);
}

}  // namespace nascora::testing
