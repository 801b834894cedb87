// SPDX-License-Identifier: MIT
// The program in its window on Windows, as window_main.cpp is elsewhere:
// the command line only chooses how the window starts. The program runs on
// a thread of its own; this thread owns the window.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "apps/standard_streams.h"
#include "apps/window_command_line.h"
#include "backends/desktop/endings/ending_signals.h"
#include "backends/desktop/settings/window_settings.h"
#include "backends/win32/win32_backend.h"
#include "backends/win32/win32_error_boxes.h"
#include "backends/win32/win32_message_box.h"
#include "shell/shell.h"

namespace {

// A window program has no console of its own: started from one (for
// --help, say), it speaks into that one, unless its output goes elsewhere.
// False when it has neither: started by a double-click or a shortcut.
bool speak_into_the_starting_console() {
    bool output_given = GetStdHandle(STD_OUTPUT_HANDLE) != nullptr;
    bool error_given = GetStdHandle(STD_ERROR_HANDLE) != nullptr;
    if (output_given && error_given) return true;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return output_given || error_given;
    if (!output_given) std::freopen("CONOUT$", "w", stdout);
    if (!error_given) std::freopen("CONOUT$", "w", stderr);
    return true;
}

// The command line's answer in a message box, with the exit code it would
// have had in a console.
std::optional<int> answer_in_a_box(const nascora::WindowCommandLine& line) {
    using Action = nascora::WindowCommandLine::Action;
    using nascora::win32::MessageKind;
    switch (line.action) {
        case Action::run:
            return std::nullopt;
        case Action::help:
            nascora::win32::show_message_box(nascora::window_usage(), MessageKind::information);
            return 0;
        case Action::version:
            nascora::win32::show_message_box(nascora::window_version(), MessageKind::information);
            return 0;
        case Action::refuse:
            break;
    }
    nascora::win32::show_message_box(line.error, MessageKind::error);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool console = speak_into_the_starting_console();
    nascora::open_standard_streams();
    nascora::end_on_signals();
    nascora::WindowCommandLine line = nascora::read_window_command_line(argc, argv);
    std::optional<int> code =
        console ? nascora::answer_without_window(line) : answer_in_a_box(line);
    if (code) return *code;
    // Later lines (a damaged settings file, no window) in boxes, as the
    // command line's were.
    std::optional<nascora::win32::ErrorBoxes> boxes;
    if (!console) boxes.emplace();
    nascora::WindowSettings settings(line.settings ? nascora::window_settings_place(std::getenv)
                                                   : nascora::SettingsPlace());
    settings.read_into(line.options);
    nascora::WindowPlace place;
    line.options.left = &place;
    // Saved as soon as it settles, so that an end from outside (Ctrl+C,
    // signing out) loses no more than the last moment's change.
    line.options.settled = [&settings](const nascora::WindowPlace& now) { settings.write(now); };
    nascora::Win32Backend window(line.options);
    int exit_code = window.run([] { nascora::main(); });
    if (place.width > 0) settings.write(place);
    return exit_code;
}
