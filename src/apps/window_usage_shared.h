// SPDX-License-Identifier: MIT
// What the window's help says alike on every system: how options take
// their values, and the screens' keys.
#pragma once

namespace nascora {

inline constexpr const char kOptionsAndScreenKeys[] =
    "Options take their value as --scale N or --scale=N, and may be shortened\n"
    "to a beginning that names one alone (--full); given twice, the last one\n"
    "counts; -- ends the options.\n"
    "\n"
    "Keys:\n"
    "  title         Esc quits; any other key goes on\n"
    "  menu          Up, Down, Home, End, PgUp, PgDn select a row;\n"
    "                Left and Right change a birthday; Enter starts\n"
    "                INSTRUCTION, MAKE PICTURE or EXIT\n"
    "  instruction   any key closes it\n"
    "  graph         Left and Right move the cursor a day; Esc goes back\n"
    "  end screen    any key quits\n";

}  // namespace nascora
