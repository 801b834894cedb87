// SPDX-License-Identifier: MIT
// Key scripts written back as text in the syntax nascora-headless reads, to
// show a failing sequence. A key without a name in that syntax is written
// <code:scan>.
#pragma once

#include <string>

#include "backends/headless/key_script.h"

namespace nascora::robustness {

inline std::string key_token(pc_keys::Key key) {
    static const char* const kNames[] = {
        "Enter", "Esc", "Space", "Tab",  "Backspace", "Up",  "Down", "Left", "Right",
        "Home",  "End", "PgUp",  "PgDn", "Ins",       "Del", "F1",   "F2",   "F3",
        "F4",    "F5",  "F6",    "F7",   "F8",        "F9",  "F10",  "F11",  "F12"};
    auto same = [&](const std::string& token) {
        std::optional<pc_keys::Key> named = key_named(token);
        return named && named->code == key.code && named->scan == key.scan;
    };
    for (const char* name : kNames)
        if (same(name)) return name;
    if (std::string one(1, static_cast<char>(key.code)); same(one)) return one;
    std::string token = "<";
    token += std::to_string(key.code);
    token += ':';
    token += std::to_string(key.scan);
    return token += '>';
}

// Repeated single keys are written once with their count, as in Right*5.
inline std::string script_text(const KeyScript& script) {
    std::string text;
    for (size_t i = 0; i < script.size();) {
        const ScriptItem& item = script[i];
        if (!text.empty()) text += ' ';
        if (item.group) {
            text += "{";
            for (pc_keys::Key key : item.keys) {
                text += ' ';
                text += key_token(key);
            }
            text += " }";
            ++i;
            continue;
        }
        std::string token = item.keys.empty() ? "" : key_token(item.keys[0]);
        if (token[0] == '<') {
            for (uint32_t n = 0; n < item.times; ++n) text += (n ? " " : "") + token;
            ++i;
            continue;
        }
        uint64_t times = 0;
        while (i < script.size() && !script[i].group && script[i].keys.size() == 1 &&
               key_token(script[i].keys[0]) == token)
            times += script[i++].times;
        text += token;
        if (times > 1) {
            text += '*';
            text += std::to_string(times);
        }
    }
    return text;
}

}  // namespace nascora::robustness
