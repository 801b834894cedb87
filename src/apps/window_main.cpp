// The program in its window. It takes no command line. The program runs on
// a thread of its own; this thread owns the window.
#include "backends/sdl/sdl_backend.h"
#include "shell/shell.h"

int main() {
    nascora::SdlBackend window;
    return window.run([] { nascora::main(); });
}
