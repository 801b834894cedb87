// SPDX-License-Identifier: MIT
// On Windows the command line comes in UTF-16. The entry point's own main,
// compiled with main named nascora_utf8_main, gets it in UTF-8 as on any
// other system, and what it prints to a console is shown as UTF-8.
#include <fcntl.h>
#include <stdlib.h>
#include <windows.h>

#include <string>
#include <vector>

#include "backends/windows_text/wide_text.h"

int nascora_utf8_main(int argc, char** argv);

// The same renaming reaches the entry point's call of the program itself,
// nascora::main(): this passes it on.
namespace nascora {
void main();
void nascora_utf8_main() {
    main();
}
}  // namespace nascora

int wmain(int argc, wchar_t** argv) {
    // Files opened by descriptor are binary unless asked otherwise.
    _fmode = _O_BINARY;
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(nascora::utf8_text(argv[i]));
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return nascora_utf8_main(argc, pointers.data());
}
