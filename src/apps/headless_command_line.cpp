// SPDX-License-Identifier: MIT
#include "apps/headless_command_line.h"

#include "apps/command_line_grammar.h"

namespace nascora {

namespace {

// Turns the headless program's arguments into a HeadlessCommandLine that says to run, to print a
// text or to refuse. The shared grammar reads the arguments against a table of rules, and its
// refusal is passed on first. What depends on several options together, such as two scripts or no
// folder, is checked afterwards. Refusals from both stages go through one helper that adds the
// program's name and the hint, so the caller prints the line as it is. A line returned as run has
// exactly one script source.
HeadlessCommandLine refused(const std::string& why) {
    HeadlessCommandLine line;
    line.action = HeadlessCommandLine::Action::refuse;
    line.error = "nascora-headless: " + why + "; try --help";
    return line;
}

// An empty folder joined with a slash to 000.png would give /000.png, in the root. An empty result
// means the value is taken.
std::string refuse_empty_folder(std::string_view value) {
    return value.empty() ? "--out needs a folder, not \"\"" : std::string();
}

}  // namespace

HeadlessCommandLine read_headless_command_line(int argc, const char* const* argv) {
    static constexpr OptionRule kRules[] = {
        {.name = "--help", .decides = true, .short_name = 'h'},
        {.name = "--version", .decides = true},
        {.name = "--keys", .takes_value = true},
        {.name = "--keys-file", .takes_value = true},
        {.name = "--out", .takes_value = true, .check = refuse_empty_folder},
    };
    ReadCommandLine read = read_command_line(argc, argv, kRules);
    if (read.refused) return refused(*read.refused);
    HeadlessCommandLine line;
    // Both options decide, so reading stops at the first of them and the order of these two tests
    // does not matter.
    if (read.last("--help")) line.action = HeadlessCommandLine::Action::help;
    if (read.last("--version")) line.action = HeadlessCommandLine::Action::version;
    // Returns ahead of the checks below, so that --help alone is not refused for lacking a script
    // and a folder.
    if (line.action != HeadlessCommandLine::Action::run) return line;
    const GivenOption *keys = read.last("--keys"), *keys_file = read.last("--keys-file"),
                      *out = read.last("--out");
    // The pointers tell given from not given, whatever the value: --keys "" counts as a script.
    // main reads keys_file when it is set and otherwise dereferences keys untested, so exactly one
    // must be set.
    if (keys && keys_file) return refused("--keys and --keys-file together");
    if (!keys && !keys_file) return refused("no script: give --keys or --keys-file");
    if (!out) return refused("no folder for the pictures: give --out");
    if (keys) line.keys = keys->value;
    if (keys_file) line.keys_file = keys_file->value;
    line.out = out->value;
    return line;
}

std::string headless_version() {
    return version_text("nascora-headless", NASCORA_VERSION);
}

// The exit codes and option names are written out by hand here: a change to kOutputNotWrittenCode
// or to the rules above has to be repeated in this text.
std::string headless_usage() {
    return "Usage: nascora-headless --keys SCRIPT --out DIR\n"
           "  or:  nascora-headless --keys-file FILE --out DIR\n"
           "  or:  nascora-headless -h | --help | --version\n"
           "Runs Nascora without a window. At every wait for a key it writes the\n"
           "visible page as DIR/NNN.png and its texts, one line of the screen a\n"
           "line, as DIR/NNN.txt, and prints \"wait NNN\"; each tone prints\n"
           "\"beep HZ MS\"; the end prints \"exit CODE\" and writes DIR/final.png\n"
           "and DIR/final.txt.\n"
           "When the script is used up it prints \"out of keys\" and exits with 3.\n"
           "NNN is the wait's number, 000 to 999; from 1000 on it takes one z in\n"
           "front for each digit past three (z1000 to z9999, zz10000, ...), so the\n"
           "files list in order by ls and by ls -v.\n"
           "\n"
           "Options:\n"
           "  --keys SCRIPT     the keys to type\n"
           "  --keys-file FILE  the keys to type, read from FILE, of any length, or\n"
           "                    from standard input for -\n"
           "  --out DIR         where the pictures and their texts go; made if\n"
           "                    missing\n"
           "  -h, --help        print this help and exit\n"
           "  --version         print the version and exit\n"
           "\n"
           "Options take their value as --out DIR or --out=DIR, each once, and may\n"
           "be shortened to a beginning that names one alone (--vers); -- ends the\n"
           "options.\n"
           "\n"
           "SCRIPT is key names (Enter Esc Space Tab Backspace Up Down Left Right\n"
           "Home End PgUp PgDn Ins Del F1 to F12) or single characters, between\n"
           "any whitespace; Right*5 repeats a key (up to 1000000000 times);\n"
           "{ Enter Up } types a group at once.\n"
           "\n"
           "Exit status:\n"
           "  1    the program ended (from the title or the end screen)\n"
           "  2    a bad command line or script; nothing was run (or --help or\n"
           "       --version could not be written)\n"
           "  3    out of keys\n"
           "  4    output could not be written: a picture or its texts (the\n"
           "       message names it; no part of one is left behind), or the\n"
           "       lines on standard output\n";
}

}  // namespace nascora
