// SPDX-License-Identifier: MIT
// The program in its window on Windows, as window_main.cpp is elsewhere:
// the command line only chooses how the window starts. The program runs on
// a thread of its own; this thread owns the window.
#include <windows.h>

#include <cstdio>

#include "apps/standard_streams.h"
#include "apps/window_command_line.h"
#include "backends/desktop/endings/ending_signals.h"
#include "backends/win32/win32_backend.h"
#include "shell/shell.h"

namespace {

// A window program has no console of its own: started from one (for
// --help, say), it speaks into that one, unless its output goes elsewhere.
void speak_into_the_starting_console() {
    bool output_given = GetStdHandle(STD_OUTPUT_HANDLE) != nullptr;
    bool error_given = GetStdHandle(STD_ERROR_HANDLE) != nullptr;
    if ((output_given && error_given) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!output_given) std::freopen("CONOUT$", "w", stdout);
    if (!error_given) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

int main(int argc, char** argv) {
    speak_into_the_starting_console();
    nascora::open_standard_streams();
    nascora::end_on_signals();
    nascora::WindowCommandLine line = nascora::read_window_command_line(argc, argv);
    if (std::optional<int> code = nascora::answer_without_window(line)) return *code;
    nascora::Win32Backend window(line.options);
    return window.run([] { nascora::main(); });
}
