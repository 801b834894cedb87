// SPDX-License-Identifier: MIT
// Standard input, output and error as a program may be started without
// them (`nascora 2>&-`, as some launchers do).
#pragma once

namespace nascora {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. First
// thing in main: otherwise the next file opened (the display's connection,
// a picture) would take the number, and a message meant for stderr would be
// written into it.
void open_standard_streams();

}  // namespace nascora
