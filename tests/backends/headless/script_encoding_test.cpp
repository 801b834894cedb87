// SPDX-License-Identifier: MIT
// Key files as Windows writes them, read as their text in pieces of any
// size.
#include "backends/headless/script_encoding.h"

#include <gtest/gtest.h>

namespace nascora {
namespace {

// The text of `bytes` fed in two pieces split at `at`.
std::string decoded(std::string_view bytes, size_t at) {
    ScriptDecoder decoder;
    std::string text = decoder.add(bytes.substr(0, at));
    text += decoder.add(bytes.substr(at));
    // Some bytes can only be settled at the end: after EF BB the decoder must wait for a possible
    // BF, so finish() has to hand over what is still held back.
    return text + decoder.finish();
}

TEST(ScriptDecoder, EachFormIsReadAsItsTextWhereverThePiecesSplit) {
    using namespace std::string_literals;
    struct Case {
        const char* form;
        // The s suffix keeps the zero bytes, where a plain literal would end at the first one.
        // Literals are split after a hex escape so that a following E or a isn't taken as another
        // hex digit.
        std::string bytes;
        // Always UTF-8 for the UTF-16 forms: 3D D8 00 DE is the pair D83D DE00, U+1F600, hence F0
        // 9F 98 80. A half without its partner, or an odd last byte, becomes U+FFFD, EF BF BD.
        std::string text;
    } cases[] = {
        {"plain", "Enter Esc\n", "Enter Esc\n"},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "Enter Esc\r\n",
         "Enter Esc\r\n"},
        {"UTF-16 LE",
         "\xFF\xFE"
         "E\0n\0t\0e\0r\0 \0\xE4\0\r\0\n\0"s,
         "Enter \xC3\xA4\r\n"},
        {"UTF-16 BE",
         "\xFE\xFF"
         "\0E\0s\0c\0\n"s,
         "Esc\n"},
        {"UTF-16 LE pair",
         "\xFF\xFE"
         "\x3D\xD8\x00\xDE"s,
         "\xF0\x9F\x98\x80"},
        {"UTF-16 lone halves",
         "\xFF\xFE"
         "\x3D\xD8"
         "a\0"
         "\x00\xDE"s,
         "\xEF\xBF\xBD"
         "a"
         "\xEF\xBF\xBD"},
        {"UTF-16 odd byte",
         "\xFF\xFE"
         "a\0b"s,
         "a\xEF\xBF\xBD"},
        {"a mark's start alone", "\xEF\xBB", "\xEF\xBB"},
        {"only a mark", "\xFF\xFE", ""},
        {"Latin-1, passed on", "Enter \xE4", "Enter \xE4"},
        {"empty", "", ""},
    };
    // Both ends count, so either piece may be empty. In the six-byte pair, splitting at 3 cuts a
    // unit and at 4 parts the two halves.
    for (const Case& c : cases)
        for (size_t at = 0; at <= c.bytes.size(); ++at)
            EXPECT_EQ(decoded(c.bytes, at), c.text) << c.form << ", split at " << at;
}

}  // namespace
}  // namespace nascora
