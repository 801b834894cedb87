// SPDX-License-Identifier: MIT
// The window program's help where it runs on X: its speech, its folders,
// its settings file, its signals and its manual page.
#include <string>

#include "apps/window_command_line.h"
#include "apps/window_usage_shared.h"

namespace nascora {

// Supplies the two parts of the command line that differ where the window runs on X: the test for
// a system's own help argument, and the help text. window_usage_windows.cpp defines the same two
// functions, so a program can link only one of the two files. The text is put together anew at
// each call from literals, kLargestScale and the key list shared with Windows; nothing is kept
// between calls.
bool system_help_argument(std::string_view) {
    // The parameter has no name because the answer does not depend on it: even "/?" gets false.
    return false;
}

// Options, paths and exit codes are written out by hand, so a change in what the program accepts
// or returns has to be made here and in the Windows text. The largest scale alone follows its
// constant.
std::string window_usage() {
    // Two literals cannot be added with +, so std::to_string comes early: it makes the sum a
    // std::string to which the later pieces are appended. With kLargestScale at 16 the line reads
    // "N from 1 to 16;".
    return "Usage: nascora [OPTION]...\n"
           "Predicts the sex of a future baby from the birthdays of the husband and\n"
           "the wife, for every day of the year read as a date of conception.\n"
           "\n"
           "Options:\n"
           "  --fullscreen   start in full screen (Alt+Enter or F11 leaves it)\n"
           "  --scale N      open the window at N times 640 x 480, N from 1 to " +
           std::to_string(kLargestScale) +
           ";\n"
           "                 less where that does not fit the desktop; without\n"
           "                 it, the largest that fits\n"
           "  --no-settings  neither read nor write the window's settings file\n"
           "  --verbose      say on standard error what paints the window (OpenGL,\n"
           "                 the processor or SDL's renderer) and why\n"
           "  --speak        say what each key changed through speech-dispatcher\n"
           "  --no-speak     never speak\n"
           "  -h, --help     print this help and exit\n"
           "  --version      print the version and exit\n"
           "\n" +
           kOptionsAndScreenKeys +
           "  window        Alt+Enter or F11 toggles full screen; PrtSc or Ctrl+F5 saves\n"
           "                the picture; closing it quits\n"
           "\n"
           "Speech: where the desktop's screen reader is on (or with --speak), the\n"
           "window says through speech-dispatcher what each key changed, once the\n"
           "keys have stopped: the screen and its prompt, the selected menu row and\n"
           "its value, the date and prediction under the graph's cursor; a refused\n"
           "key only beeps. The window's title names the screen. Without\n"
           "speech-dispatcher the window plays silent (with --speak, one line on\n"
           "standard error says why).\n"
           "\n"
           "PrtSc and Ctrl+F5 save the picture as nascora-YYYYMMDD-HHMMSS.png in\n"
           "the pictures folder (xdg-user-dir PICTURES: your home folder when none\n"
           "is set).\n"
           "\n"
           "The window's size, place and full screen are remembered in\n"
           "$XDG_STATE_HOME/nascora/nascora.conf (~/.local/state/nascora/nascora.conf);\n"
           "--fullscreen and --scale win over it.\n"
           "\n"
           "Exit status:\n"
           "  1    the program ended (SIGTERM, SIGINT and SIGHUP included)\n"
           "  2    a bad command line (or --help or --version could not be written)\n"
           "  5    the display was lost under the window (its server ended)\n"
           "  255  no window can be opened\n"
           "\n"
           "More in the manual page nascora(6) and in\n"
           "  " NASCORA_DOCUMENTS "\n";
}

}  // namespace nascora
