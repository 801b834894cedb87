// Key scripts for the headless program: blank-separated tokens, each a key
// name (Enter, Esc, Space, Tab, Backspace, Up, Down, Left, Right, Home, End,
// PgUp, PgDn, Ins, Del, F1 to F12) or one printable character; TOKEN*N types
// a key N times; keys between "{" and "}" are typed all at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/pc_keys.h"

namespace nascora {

struct ScriptItem {
    std::vector<pc_keys::Key> keys;  // one key, or the keys of a group
    bool group = false;
};

using KeyScript = std::vector<ScriptItem>;

// The script, or nothing with `error` naming the token that is unknown or
// malformed.
std::optional<KeyScript> parse_key_script(const std::string& text, std::string& error);

// The key a token names, if it names one.
std::optional<pc_keys::Key> key_named(const std::string& token);

}  // namespace nascora
