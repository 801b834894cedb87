// SPDX-License-Identifier: MIT
// SIGTERM, SIGINT and SIGHUP end the window program at once with exit code
// 1, the code of every other way out, whatever the window and the program
// are doing: a window system that never answers cannot hold the process.
#pragma once

namespace nascora {

// Installs the handlers; first thing in main, before any thread starts. A
// SIGHUP or SIGINT ignored by whoever started the program (nohup, a
// non-interactive shell's `&`) stays ignored.
void end_on_signals();

// Held while a file is written: a signal that comes meanwhile ends the
// program once the file is whole, so that no half-written file is left.
class WholeFileWrite {
public:
    WholeFileWrite();
    ~WholeFileWrite();
    WholeFileWrite(const WholeFileWrite&) = delete;
    WholeFileWrite& operator=(const WholeFileWrite&) = delete;
};

}  // namespace nascora
