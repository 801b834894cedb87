// SPDX-License-Identifier: MIT
#include "backends/desktop/endings/ending_signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace nascora {

namespace {

constexpr int kSignalExitCode = 1;

enum Writing : int { idle, writing, ending_after_write };
std::atomic<int> writing_state{idle};
static_assert(std::atomic<int>::is_always_lock_free,
              "the handler may only touch lock-free atomics");

void end_now(int) {
    int expected = writing;
    if (writing_state.compare_exchange_strong(expected, ending_after_write)) return;
    _exit(kSignalExitCode);
}

}  // namespace

void end_on_signals() {
    struct sigaction action {};
    action.sa_handler = end_now;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction before {};
        // What the launcher ignored stays ignored: SIGHUP under nohup,
        // SIGINT for a program a non-interactive shell started with `&`.
        if ((signal == SIGHUP || signal == SIGINT) && sigaction(signal, nullptr, &before) == 0 &&
            before.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
}

WholeFileWrite::WholeFileWrite() {
    writing_state.store(writing);
}

WholeFileWrite::~WholeFileWrite() {
    if (writing_state.exchange(idle) == ending_after_write) _exit(kSignalExitCode);
}

}  // namespace nascora
