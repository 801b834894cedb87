// SPDX-License-Identifier: MIT
// The window program's help on Windows: its folders, what it keeps and
// what it does not, its exit codes, and README.txt beside it. "/?" asks
// for it as well, as Windows' own programs take it.
#include <string>

#include "apps/window_command_line.h"

namespace nascora {

bool system_help_argument(std::string_view argument) {
    return argument == "/?";
}

std::string window_usage() {
    return "Usage: nascora [OPTION]...\n"
           "Predicts the sex of a future baby from the birthdays of the husband and\n"
           "the wife, for every day of the year read as a date of conception.\n"
           "\n"
           "Options:\n"
           "  --fullscreen   start in full screen (Alt+Enter or F11 leaves it)\n"
           "  --scale N      open the window at N times 640 x 480, N from 1 to " +
           std::to_string(kLargestScale) +
           ";\n"
           "                 less where that does not fit the screen; without\n"
           "                 it, the largest that fits\n"
           "  --no-settings  accepted; this version keeps no settings on Windows\n"
           "  --verbose      say what paints the window\n"
           "  --speak        accepted; this version does not speak on Windows\n"
           "  --no-speak     never speak\n"
           "  -h, --help, /? show this help and exit\n"
           "  --version      show the version and exit\n"
           "\n"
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
           "  end screen    any key quits\n"
           "  window        Alt+Enter or F11 toggles full screen; PrtSc or Ctrl+F5 saves\n"
           "                the picture; closing it (or Alt+F4) quits\n"
           "\n"
           "PrtSc and Ctrl+F5 save the picture as nascora-YYYYMMDD-HHMMSS.png in\n"
           "your Pictures folder (your user folder when Pictures cannot be used);\n"
           "the title says where it went.\n"
           "\n"
           "Each start opens the window at the size that fits, centred; nothing is\n"
           "written but the pictures you save.\n"
           "\n"
           "Exit status:\n"
           "  1    the program ended (closing the window, Ctrl+C or Ctrl+Break in\n"
           "       the console it was started from, and signing out included)\n"
           "  2    a bad command line (or the help or version could not be written)\n"
           "  255  no window can be opened\n"
           "\n"
           "More in " NASCORA_DOCUMENTS " beside nascora.exe.\n";
}

}  // namespace nascora
