// SPDX-License-Identifier: MIT
// Arbitrary bytes as keys for the headless program, for the fuzz target and
// the test that replays what it found. Most bytes are one key each: the
// named keys (weighted, so that the screens come round), the printable
// characters, the control codes; 240 and 241 take the next byte as any
// character code or any extended scan code, 242 and 243 open and close a
// group typed at once. When the keys run out, the run ends out of keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "backends/headless/key_script.h"
#include "watched_run.h"

namespace nascora::robustness {

inline KeyScript keys_from_bytes(const uint8_t* data, size_t size) {
    using pc_keys::extended;
    static const pc_keys::Key kNamed[] = {pc_keys::kEnter,
                                          pc_keys::kEsc,
                                          pc_keys::kSpace,
                                          pc_keys::kTab,
                                          pc_keys::kBackspace,
                                          extended(pc_keys::kUp),
                                          extended(pc_keys::kDown),
                                          extended(pc_keys::kLeft),
                                          extended(pc_keys::kRight),
                                          extended(pc_keys::kHome),
                                          extended(pc_keys::kEnd),
                                          extended(pc_keys::kPgUp),
                                          extended(pc_keys::kPgDn),
                                          extended(pc_keys::kIns),
                                          extended(pc_keys::kDel),
                                          extended(59),
                                          extended(60),
                                          extended(61),
                                          extended(62),
                                          extended(63),
                                          extended(64),
                                          extended(65),
                                          extended(66),
                                          extended(67),
                                          extended(68),
                                          extended(pc_keys::kF11),
                                          extended(pc_keys::kF12)};
    constexpr int kNamedCount = static_cast<int>(std::size(kNamed));
    KeyScript script;
    ScriptItem* group = nullptr;
    auto type = [&](pc_keys::Key key) {
        if (group) {
            group->keys.push_back(key);
        } else {
            script.push_back({{key}, false});
        }
    };
    for (size_t i = 0; i < size; ++i) {
        uint8_t b = data[i];
        if (b < 108) {
            type(kNamed[b % kNamedCount]);
        } else if (b < 202) {
            type(pc_keys::character(static_cast<char>(33 + (b - 108))));
        } else if (b < 234) {
            uint8_t code = b - 202;  // 0 to 31: Ctrl with a letter, Esc, ...
            if (code >= 1 && code <= 26) {
                type(pc_keys::control(static_cast<char>('a' + code - 1)));
            } else {
                type({code, pc_keys::scan_code_of(static_cast<char>(code))});
            }
        } else if (b == 240 || b == 241) {
            if (++i == size) break;
            type(b == 240 ? pc_keys::Key{data[i], 0} : extended(data[i]));
        } else if (b == 242) {
            if (!group) {
                script.push_back({{}, true});
                group = &script.back();
            }
        } else if (b == 243) {
            group = nullptr;
        } else {
            type(kNamed[5 + (b % 10)]);  // the arrows and the page keys again
        }
    }
    return script;
}

// Groups one right after another: each arrives as the program takes the
// one before, so keys reach the program between its waits.
inline bool has_group_chains(const KeyScript& script) {
    for (size_t i = 1; i < script.size(); ++i)
        if (script[i].group && script[i - 1].group) return true;
    return false;
}

// What is wrong when the program runs on the keys of the bytes, or "".
inline std::string problem_of_bytes(const uint8_t* data, size_t size) {
    KeyScript keys = keys_from_bytes(data, size);
    return problem_of(keys, watch_checks, {.keys_between_waits = has_group_chains(keys)});
}

}  // namespace nascora::robustness
