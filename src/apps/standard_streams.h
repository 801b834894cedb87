// SPDX-License-Identifier: MIT
// Standard input, output and error as a program may be started without
// them (`nascora 2>&-`, as some launchers do).
#pragma once

namespace nascora {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. First
// thing in main: otherwise the next file opened (the display's connection,
// a picture) would take the number, and a message meant for stderr would be
// written into it. Says which it opened: bit N for descriptor N.
int open_standard_streams();

// A write into a pipe whose reader is gone fails with EPIPE, as a full disk
// fails, instead of the kernel's SIGPIPE ending the program before it can
// say so: `nascora --help | head -1` ends with the code of a lost output,
// and the window opens whatever is behind standard error. The very first
// thing in main, so that no write comes before it.
void ignore_broken_pipes();

}  // namespace nascora
