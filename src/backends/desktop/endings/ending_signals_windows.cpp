// SPDX-License-Identifier: MIT
// Ctrl+C, Ctrl+Break and the console's closing (and the session's end) are
// Windows' counterparts of the signals: they end the window program at once
// with exit code 1, once a file being written is whole.
#include <windows.h>

#include <atomic>
#include <cstdlib>

#include "backends/desktop/endings/ending_signals.h"

namespace nascora {

namespace {

constexpr int kSignalExitCode = 1;

enum Writing : int { idle, writing, ending_after_write };
std::atomic<int> writing_state{idle};

BOOL WINAPI end_now(DWORD) {
    int expected = writing;
    if (writing_state.compare_exchange_strong(expected, ending_after_write)) {
        // The handler runs on a thread of its own; the writer ends the
        // program when its file is whole. Windows waits some seconds.
        Sleep(INFINITE);
    }
    _exit(kSignalExitCode);
}

}  // namespace

void end_on_signals() {
    SetConsoleCtrlHandler(end_now, TRUE);
}

WholeFileWrite::WholeFileWrite() {
    writing_state.store(writing);
}

WholeFileWrite::~WholeFileWrite() {
    if (writing_state.exchange(idle) == ending_after_write) _exit(kSignalExitCode);
}

}  // namespace nascora
