#include "apps/window_command_line.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/quoted.h"

namespace nascora {

namespace {

WindowCommandLine refused(const std::string& why) {
    WindowCommandLine line;
    line.action = WindowCommandLine::Action::refuse;
    line.error = "nascora: " + why + "; try --help";
    return line;
}

// A whole number from 1 to kLargestScale, nothing before or after it.
bool read_scale(std::string_view text, int& scale) {
    const char* end = text.data() + text.size();
    auto [stop, fault] = std::from_chars(text.data(), end, scale);
    return fault == std::errc() && stop == end && scale >= 1 && scale <= kLargestScale;
}

}  // namespace

WindowCommandLine read_window_command_line(int argc, const char* const* argv) {
    WindowCommandLine line;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--help") {
            line.action = WindowCommandLine::Action::help;
            return line;
        }
        if (argument == "--version") {
            line.action = WindowCommandLine::Action::version;
            return line;
        }
        if (argument == "--fullscreen") {
            line.options.full_screen = true;
            continue;
        }
        if (argument == "--speak" || argument == "--no-speak") {
            line.options.speech =
                argument == "--speak" ? WindowOptions::Speech::on : WindowOptions::Speech::off;
            continue;
        }
        if (argument == "--scale" || argument.starts_with("--scale=")) {
            std::string_view value;
            if (argument == "--scale") {
                if (i + 1 == argc) return refused("--scale needs a number");
                value = argv[++i];
            } else {
                value = argument.substr(std::strlen("--scale="));
            }
            if (!read_scale(value, line.options.scale))
                return refused("--scale takes a whole number from 1 to " +
                               std::to_string(kLargestScale) + ", not " + in_quotes(value, '\''));
            continue;
        }
        if (argument.starts_with("-"))
            return refused("unknown option " + in_quotes(argument, '\''));
        return refused("unexpected argument " + in_quotes(argument, '\''));
    }
    return line;
}

std::optional<int> answer_without_window(const WindowCommandLine& line) {
    switch (line.action) {
        case WindowCommandLine::Action::run:
            return std::nullopt;
        case WindowCommandLine::Action::help:
            std::fputs(window_usage().c_str(), stdout);
            return 0;
        case WindowCommandLine::Action::version:
            std::fputs(window_version().c_str(), stdout);
            return 0;
        case WindowCommandLine::Action::refuse:
            std::fprintf(stderr, "%s\n", line.error.c_str());
            return 2;
    }
    return 2;
}

std::string window_version() {
    return "nascora " NASCORA_VERSION "\n";
}

std::string window_usage() {
    return "usage: nascora [--fullscreen] [--scale N] [--speak | --no-speak]\n"
           "       nascora --help | --version\n"
           "\n"
           "Predicts the sex of a future baby from the birthdays of the husband and\n"
           "the wife, for every day of the year read as a date of conception.\n"
           "\n"
           "Options:\n"
           "  --fullscreen  start in full screen (Alt+Enter leaves it)\n"
           "  --scale N     open the window at N times 640 x 480, N from 1 to " +
           std::to_string(kLargestScale) +
           ";\n"
           "                less where that does not fit the desktop; without\n"
           "                it, the largest that fits\n"
           "  --speak       say what each key changed through speech-dispatcher\n"
           "  --no-speak    never speak\n"
           "  --help        print this help and exit\n"
           "  --version     print the version and exit\n"
           "\n"
           "Keys:\n"
           "  title         Esc quits; any other key goes on\n"
           "  menu          Up, Down, Home, End, PgUp, PgDn select a row;\n"
           "                Left and Right change a birthday; Enter starts\n"
           "                INSTRUCTION, MAKE PICTURE or EXIT\n"
           "  instruction   any key closes it\n"
           "  graph         Left and Right move the cursor a day; Esc goes back\n"
           "  end screen    any key quits\n"
           "  window        Alt+Enter toggles full screen; PrtSc or Ctrl+F5 saves\n"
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
           "the pictures folder (xdg-user-dir PICTURES), or in the current folder\n"
           "when there is none.\n"
           "\n"
           "Exit status: 1 when the program ends (SIGTERM, SIGINT and SIGHUP\n"
           "included), 255 when no window can be opened, 2 for a bad command line.\n"
           "\n"
           "More in the manual page nascora(6) and in\n"
           "  " NASCORA_DOC_DIR "/README.md\n";
}

}  // namespace nascora
