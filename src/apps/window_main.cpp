// The program in its window. The command line only chooses how the window
// starts; the program itself takes nothing but keys.
#include "apps/window_command_line.h"
#include "apps/window_icon.h"
#include "backends/sdl/sdl_backend.h"
#include "platform/platform.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
    // ---- command line and icon ----
    nascora::WindowCommandLine line = nascora::read_window_command_line(argc, argv);
    if (std::optional<int> code = nascora::answer_without_window(line)) return *code;
    line.options.icon = nascora::kWindowIcon;
    line.options.icon_size = nascora::kWindowIconSize;
    nascora::SdlBackend window(line.options);
    // ---- end of command line and icon ----
    return nascora::run_program(window, [] { nascora::main(); });
}
