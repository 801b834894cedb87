// The program in its window. It takes no command line.
#include "backends/sdl/sdl_backend.h"
#include "platform/platform.h"
#include "shell/shell.h"

int main() {
    nascora::SdlBackend window;
    return nascora::run_program(window, [] { nascora::main(); });
}
