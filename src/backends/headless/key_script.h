// SPDX-License-Identifier: MIT
// Key scripts for the headless program: tokens between any whitespace, each
// a key name (Enter, Esc, Space, Tab, Backspace, Up, Down, Left, Right,
// Home, End, PgUp, PgDn, Ins, Del, F1 to F12) or one printable character;
// TOKEN*N types a key N times; keys between "{" and "}" are typed all at
// once.
//
// A repeat stays one item of the script however large its count, and is
// typed out key by key as the program asks, so a script costs memory by its
// length, never by its counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc_keys.h"

namespace nascora {

// The largest count of a repeat; a larger one is a mistake in the script.
constexpr uint32_t kLargestRepeat = 1'000'000'000;

struct ScriptItem {
    std::vector<pc_keys::Key> keys;  // one key, or the keys of a group
    bool group = false;
    uint32_t times = 1;  // a single key: how often it is typed, each time on its own
};

using KeyScript = std::vector<ScriptItem>;

// Reads a script in pieces of any size, as from a file; the pieces may split
// a token anywhere.
class KeyScriptReader {
public:
    // False once the script is found wrong; the rest is then ignored.
    bool add(std::string_view text);
    // The script, or nothing with `error` naming what is wrong.
    std::optional<KeyScript> finish(std::string& error);

private:
    void end_token();
    void take(const std::string& token);
    bool fail(const std::string& why);

    KeyScript script_;
    std::string token_;
    bool in_group_ = false;
    std::string error_;
};

// The script, or nothing with `error` naming the token that is unknown or
// malformed.
std::optional<KeyScript> parse_key_script(const std::string& text, std::string& error);

// The key a token names, if it names one.
std::optional<pc_keys::Key> key_named(const std::string& token);

}  // namespace nascora
