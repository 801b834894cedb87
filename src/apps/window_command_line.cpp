// SPDX-License-Identifier: MIT
#include "apps/window_command_line.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "apps/command_line_grammar.h"
#include "platform/quoted.h"

namespace nascora {

namespace {

// Turns the window program's arguments into a WindowCommandLine, and answers help, version and
// refusals on the standard streams without opening a window. A first pass looks for the system's
// own help argument, then the shared grammar reads everything against the rules, and the options
// found are applied in order. A caller asks answer_without_window for an exit code and opens the
// window only when there is none.
WindowCommandLine refused(const std::string& why) {
    WindowCommandLine line;
    line.action = WindowCommandLine::Action::refuse;
    line.error = "nascora: " + why + "; try --help";
    return line;
}

// A whole number from 1 to kLargestScale, nothing before or after it.
bool read_scale(std::string_view text, int& scale) {
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and stops at the first character that is no digit: "2x" leaves
    // stop short of end, "" and a number too large for int set fault, and all are refused.
    auto [stop, fault] = std::from_chars(text.data(), end, scale);
    return fault == std::errc() && stop == end && scale >= 1 && scale <= kLargestScale;
}

std::string refuse_scale(std::string_view value) {
    int scale = 0;
    if (read_scale(value, scale)) return {};
    return "--scale takes a whole number from 1 to " + std::to_string(kLargestScale) + ", not " +
           in_quotes(value);
}

}  // namespace

WindowCommandLine read_window_command_line(int argc, const char* const* argv) {
    static constexpr OptionRule kRules[] = {
        {.name = "--help", .decides = true, .short_name = 'h'},
        {.name = "--version", .decides = true},
        {.name = "--fullscreen", .repeatable = true},
        {.name = "--no-settings", .repeatable = true},
        {.name = "--verbose", .repeatable = true},
        {.name = "--speak", .repeatable = true},
        {.name = "--no-speak", .repeatable = true},
        {.name = "--scale", .takes_value = true, .repeatable = true, .check = refuse_scale},
    };
    // Runs before the grammar, so such an argument brings help even after one that would be
    // refused. It looks at values too, but at nothing from "--" on.
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        if (!system_help_argument(argv[i])) continue;
        WindowCommandLine line;
        line.action = WindowCommandLine::Action::help;
        return line;
    }
    ReadCommandLine read = read_command_line(argc, argv, kRules);
    if (read.refused) return refused(*read.refused);
    WindowCommandLine line;
    // Applied in the order given, so the later of two opposites wins: --speak --no-speak ends with
    // speech off, and --scale 1 --scale 2 with 2.
    for (const GivenOption& option : read.options) {
        if (option.name == "--help") line.action = WindowCommandLine::Action::help;
        if (option.name == "--version") line.action = WindowCommandLine::Action::version;
        if (option.name == "--fullscreen") line.options.full_screen = true;
        if (option.name == "--no-settings") line.settings = false;
        if (option.name == "--verbose") line.options.verbose = true;
        // The result can be ignored: refuse_scale has already put the same value through
        // read_scale.
        if (option.name == "--scale") read_scale(option.value, line.options.scale);
        if (option.name == "--speak") line.options.speech = WindowOptions::Speech::on;
        if (option.name == "--no-speak") line.options.speech = WindowOptions::Speech::off;
    }
    return line;
}

std::optional<int> answer_without_window(const WindowCommandLine& line) {
    switch (line.action) {
        case WindowCommandLine::Action::run:
            // No exit code means that the caller goes on to open the window.
            return std::nullopt;
        case WindowCommandLine::Action::help:
            return print_answer("nascora", window_usage());
        case WindowCommandLine::Action::version:
            return print_answer("nascora", window_version());
        case WindowCommandLine::Action::refuse:
            std::fprintf(stderr, "%s\n", line.error.c_str());
            return 2;
    }
    return 2;
}

std::string window_version() {
    return version_text("nascora", NASCORA_VERSION);
}

}  // namespace nascora
