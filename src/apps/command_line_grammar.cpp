// SPDX-License-Identifier: MIT
#include "apps/command_line_grammar.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/quoted.h"

namespace nascora {

namespace {

// The rule spelt `name`, or the one rule whose name `name` begins, as
// getopt_long reads a long option: "--vers" is --version. Nothing, and
// `why` says so, for a name that begins several (or none).
const OptionRule* rule_named(std::span<const OptionRule> rules, std::string_view name,
                             std::string_view argument, std::string& why) {
    // Gathers the rules that `name` merely begins. An exact match returns at once, so an option
    // whose name also begins a longer one can still be given.
    std::vector<const OptionRule*> begun;
    for (const OptionRule& rule : rules) {
        if (rule.name == name) return &rule;
        // The length test keeps out a bare "--", as left by "--=x", which would begin every name
        // that starts with two dashes.
        if (name.size() > 2 && rule.name.starts_with(name)) begun.push_back(&rule);
    }
    if (begun.size() == 1) return begun.front();
    if (begun.empty()) {
        why = "unknown option " + in_quotes(argument);
    } else {
        why = "option " + in_quotes(argument) + " is ambiguous; possibilities:";
        for (const OptionRule* rule : begun) {
            why += ' ';
            why += rule->name;
        }
    }
    return nullptr;
}

const OptionRule* rule_for_short(std::span<const OptionRule> rules, std::string_view argument) {
    // Exactly two characters, so short options can be neither bundled nor joined to a value: "-vx"
    // finds no rule here and is refused as unknown.
    if (argument.size() != 2 || argument[0] != '-') return nullptr;
    for (const OptionRule& rule : rules)
        if (rule.short_name != 0 && rule.short_name == argument[1]) return &rule;
    return nullptr;
}

}  // namespace

// Goes through all the options, so the latest of a repeated one wins; null means it was not given.
// The pointer leads into `options` and does not outlast a change to that vector.
const GivenOption* ReadCommandLine::last(std::string_view name) const {
    const GivenOption* found = nullptr;
    for (const GivenOption& option : options)
        if (option.name == name) found = &option;
    return found;
}

ReadCommandLine read_command_line(int argc, const char* const* argv,
                                  std::span<const OptionRule> rules) {
    ReadCommandLine line;
    // Returns a copy of `line` that still holds the options accepted before the refusal.
    auto refuse = [&line](std::string why) {
        line.refused = std::move(why);
        return line;
    };
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // Arguments that are not options are refused, also after "--", which can therefore only
        // come last.
        if (options_ended || argument == "-" || !argument.starts_with("-"))
            return refuse("unexpected argument " + in_quotes(argument));
        if (argument == "--") {
            options_ended = true;
            continue;
        }
        std::string_view name = argument;
        std::optional<std::string_view> attached;
        const OptionRule* rule = rule_for_short(rules, argument);
        // Stands for short options as it is; rule_named() replaces it when a long name finds no
        // single rule.
        std::string unknown = "unknown option " + in_quotes(argument);
        if (!rule && argument.starts_with("--")) {
            size_t equals = argument.find('=');
            // Splits at the first '=', so "--name=a=b" has the value "a=b". "--name=" attaches an
            // empty value, which still counts as given and does not take the next argument.
            if (equals != std::string_view::npos) {
                name = argument.substr(0, equals);
                attached = argument.substr(equals + 1);
            }
            rule = rule_named(rules, name, argument, unknown);
        }
        if (!rule) return refuse(unknown);
        // Stores the rule's full name, so that last() finds an option however it was shortened.
        GivenOption given{rule->name, {}};
        if (!rule->takes_value && attached)
            return refuse(std::string(rule->name) + " takes no value, not " + in_quotes(argument));
        if (rule->takes_value) {
            if (attached) {
                given.value = *attached;
            } else if (i + 1 < argc) {
                // Takes the next argument whatever it looks like, even with a leading dash, and
                // steps past it so that it is not read as an option.
                given.value = argv[++i];
            } else {
                return refuse(std::string(rule->name) + " needs a value");
            }
        }
        // Runs for options without a value too, which pass an empty one.
        if (rule->check) {
            std::string why = rule->check(given.value);
            if (!why.empty()) return refuse(why);
        }
        // Must come before the push below, or last() would find the option just read and report it
        // as given twice.
        if (!rule->repeatable && line.last(rule->name))
            return refuse(std::string(rule->name) + " given twice");
        line.options.push_back(std::move(given));
        // A deciding option ends the reading: arguments after it are not examined, while a mistake
        // before it has already been refused.
        if (rule->decides) return line;
    }
    return line;
}

std::string version_text(std::string_view program, std::string_view version) {
    return std::string(program) + " " + std::string(version) +
           "\n"
           "Copyright (C) 2026 Nascora team\n"
           "License MIT: <https://spdx.org/licenses/MIT.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

int print_answer(const std::string& program, const std::string& text) {
    // Cleared so that a nonzero errno below comes from the writing and not from an earlier call.
    errno = 0;
    bool written = std::fputs(text.c_str(), stdout) >= 0;
    // fputs() may only fill the buffer, so a full disk can first show at the flush.
    if (std::fflush(stdout) != 0) written = false;
    if (written) return 0;
    // Saved before fprintf(), which may change errno; EIO stands in when the failure set none.
    int why = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program.c_str(),
                 std::strerror(why));
    return 2;
}

}  // namespace nascora
