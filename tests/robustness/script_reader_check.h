// SPDX-License-Identifier: MIT
// Arbitrary bytes as the text of a key script file, for the fuzz target and
// the test that replays what it found: the reader must take them in pieces
// of any size exactly as in one, and either refuse them in one line that
// shows no control character or give a script within its limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "backends/headless/key_script.h"
#include "platform/keyboard.h"

namespace nascora::robustness {

// The script text read in pieces of `piece` bytes, and the error.
inline std::optional<KeyScript> read_in_pieces(std::string_view text, size_t piece,
                                               std::string& error) {
    KeyScriptReader reader;
    for (size_t at = 0; at < text.size(); at += piece)
        if (!reader.add(text.substr(at, piece))) break;
    return reader.finish(error);
}

inline bool same_scripts(const KeyScript& a, const KeyScript& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].group != b[i].group || a[i].times != b[i].times ||
            a[i].keys.size() != b[i].keys.size())
            return false;
        for (size_t k = 0; k < a[i].keys.size(); ++k)
            if (a[i].keys[k].code != b[i].keys[k].code || a[i].keys[k].scan != b[i].keys[k].scan)
                return false;
    }
    return true;
}

// What is wrong with reading the bytes as a script, or "".
inline std::string script_reader_problem(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string whole_error;
    std::optional<KeyScript> whole = parse_key_script(std::string(text), whole_error);
    for (size_t piece : {size_t{1}, size_t{3}, size_t{size % 61 + 1}}) {
        std::string error;
        std::optional<KeyScript> pieces = read_in_pieces(text, piece, error);
        if (whole.has_value() != pieces.has_value() || error != whole_error ||
            (whole && !same_scripts(*whole, *pieces)))
            return "read in pieces of " + std::to_string(piece) + " bytes, the script differs";
    }
    if (!whole) {
        if (whole_error.empty()) return "refused without a message";
        for (char c : whole_error)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                return "a control or non-ASCII byte in the message: " + whole_error;
        return "";
    }
    for (const ScriptItem& item : *whole) {
        if (item.times < 1 || item.times > kLargestRepeat) return "a repeat out of range";
        if (item.group ? item.times != 1 || item.keys.size() > size_t{KeyRing::kSlots}
                       : item.keys.size() != 1)
            return "an item of the wrong shape";
    }
    return "";
}

}  // namespace nascora::robustness
