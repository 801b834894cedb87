// SPDX-License-Identifier: MIT
// The command-line grammar both programs share: long options as
// "--name value" or "--name=value", shortened to any beginning that names
// one option alone, -h for --help, "--" to end the options, and one line
// naming whatever is refused, its value quoted.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nascora {

struct OptionRule {
    std::string_view name;  // "--keys"
    bool takes_value = false;
    // Given again, the last one counts; otherwise a second one is refused.
    bool repeatable = false;
    // Reading stops here, whatever follows (--help, --version).
    bool decides = false;
    char short_name = 0;  // 'h' for -h
    // Why a value is refused, in words; empty when it is taken. Checked as
    // the value is read, so that what comes first is refused first.
    std::string (*check)(std::string_view value) = nullptr;
};

struct GivenOption {
    std::string_view name;  // as in its rule, whichever way it was spelled
    std::string value;
};

struct ReadCommandLine {
    // In the order given, up to the first option that decides.
    std::vector<GivenOption> options;
    // What is refused, in words, without the program's name; none when all
    // was read.
    std::optional<std::string> refused;

    // The last value given for `name`, if any.
    const GivenOption* last(std::string_view name) const;
};

// Reads the arguments after the program's name, left to right; the first
// argument refused ends the reading. Neither program takes operands, so an
// argument that is no option, or any after "--", is refused.
ReadCommandLine read_command_line(int argc, const char* const* argv,
                                  std::span<const OptionRule> rules);

// The text of --version: the program's name and version, its copyright,
// licence and warranty, as GNU's programs give them.
std::string version_text(std::string_view program, std::string_view version);

// Prints `text` on standard output for --help and --version: 0 when all of
// it was written, else one line on standard error and 2.
int print_answer(const std::string& program, const std::string& text);

}  // namespace nascora
