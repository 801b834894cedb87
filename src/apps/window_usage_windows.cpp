// SPDX-License-Identifier: MIT
// The window program's help on Windows: its folders, what it keeps, its exit codes, and README.txt
// beside it. "/?" asks for it as well, as Windows' own programs take it.
#include <string>

#include "apps/window_command_line.h"
#include "apps/window_usage_shared.h"

namespace nascora {

// Gives the command line its Windows side: it recognises the help argument customary there and
// builds the help text that answers it. The same two functions are defined in window_usage.cpp for
// X, so only one of the files goes into a program. Both texts share the key list in
// window_usage_shared.h, and the rest is worded separately.
bool system_help_argument(std::string_view argument) {
    return argument == "/?";
}

// Environment variables are shown by name and not looked up, so the text is the same for every
// user.
std::string window_usage() {
    // The text holds percent signs, as in %APPDATA%, so it has to be printed as data and never
    // used as a printf format. NASCORA_DOCUMENTS must be a string literal, since it is joined to
    // its neighbours without a +.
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
           "  --no-settings  neither read nor save the window's settings\n"
           "  --verbose      say what paints the window\n"
           "  --speak        accepted; this version does not speak on Windows\n"
           "  --no-speak     never speak\n"
           "  -h, --help, /? show this help and exit\n"
           "  --version      show the version and exit\n"
           "\n" +
           kOptionsAndScreenKeys +
           "  window        Alt+Enter or F11 toggles full screen; PrtSc or Ctrl+F5 saves\n"
           "                the picture; closing it (or Alt+F4) quits\n"
           "\n"
           "PrtSc and Ctrl+F5 save the picture as nascora-YYYYMMDD-HHMMSS.png in\n"
           "your Pictures folder (your user folder when Pictures cannot be used);\n"
           "the title says where it went.\n"
           "\n"
           "The window's size, place and full screen are remembered in\n"
           "%APPDATA%\\Nascora\\nascora.conf; without it (or with --no-settings) the\n"
           "window opens at the size that fits, centred. Nothing else is written but\n"
           "the pictures you save.\n"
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
