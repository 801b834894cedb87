// SPDX-License-Identifier: MIT
// Values as messages show them.
#include "platform/quoted.h"

#include <gtest/gtest.h>

#include <cstring>

namespace nascora {
namespace {

TEST(Quoted, EscapesEverythingThatCouldBreakTheLineOrReachTheTerminal) {
    struct Case {
        // A std::string rather than a C string, because one value holds a NUL: built with length
        // 5, it keeps the x behind the NUL and shows as nul\x00x.
        std::string value;
        // Of the two quote characters, only the one in use gets a backslash: it's stays unchanged
        // between double quotes.
        char quote;
        const char* shown;
    } cases[] = {
        {"3", '"', "\"3\""},
        {"", '\'', "''"},
        {"a b-c_d/e.png", '"', "\"a b-c_d/e.png\""},
        {"2\n--fullscreen", '\'', "'2\\n--fullscreen'"},
        {"\x1b[31mred\x1b[0m", '\'', "'\\x1b[31mred\\x1b[0m'"},
        {"tab\there\r", '"', "\"tab\\there\\r\""},
        {std::string("nul\0x", 5), '"', "\"nul\\x00x\""},
        {"say \"hi\" \\ it's", '"', "\"say \\\"hi\\\" \\\\ it's\""},
        {"it's", '\'', "'it\\'s'"},
        {"\x7f\x9b\xc3\xa4", '"', "\"\\x7f\\x9b\\xc3\\xa4\""},
    };
    for (const Case& c : cases) EXPECT_EQ(in_quotes(c.value, c.quote), c.shown);
}

// A title or a line of text keeps letters outside ASCII (a folder named
// "Bilder/Übersicht"), but no control and no byte of broken UTF-8 gets
// through: a title is UTF-8, and a terminal obeys C1 controls as it obeys
// ESC's.
TEST(Quoted, AsTextKeepsUtf8AndEscapesControlsAndBrokenBytes) {
    struct Case {
        std::string value;
        const char* shown;
    } cases[] = {
        {"/home/ana/Bilder/\xc3\x9c"
         "bersicht \xe2\x82\xac \xf0\x9f\x98\x80",
         "/home/ana/Bilder/\xc3\x9c"
         "bersicht \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"/tmp/Latin-1 \xe9t\xe9", "/tmp/Latin-1 \\xe9t\\xe9"},
        {"a\x1b[2J\x1b]0;evil\ab", "a\\x1b[2J\\x1b]0;evil\\x07b"},
        {"line\nbreak\rtab\t\x7f", "line\\nbreak\\rtab\\t\\x7f"},
        {"C1 \xc2\x9b"
         "31m and NBSP \xc2\xa0",
         "C1 \\xc2\\x9b"
         "31m and NBSP \xc2\xa0"},
        {"overlong \xc0\xaf, surrogate \xed\xa0\x80, past U+10FFFF \xf4\x90\x80\x80",
         "overlong \\xc0\\xaf, surrogate \\xed\\xa0\\x80, past U+10FFFF "
         "\\xf4\\x90\\x80\\x80"},
        {"cut short \xe2\x82", "cut short \\xe2\\x82"},
        {"back\\slash \"quoted\"", "back\\\\slash \"quoted\""},
        {std::string("nul\0x", 5), "nul\\x00x"},
    };
    for (const Case& c : cases) EXPECT_EQ(as_text(c.value), c.shown) << in_quotes(c.value);
}

// On Windows the backslash is a path's separator, shown as Windows writes
// it; letters outside ASCII stay, controls and broken bytes are escaped.
TEST(Quoted, WindowsFormKeepsBackslashesAndLetters) {
    struct Case {
        std::string value;
        const char* shown;
    } cases[] = {
        {"F:\\win\\OUT\\004.png", "\"F:\\win\\OUT\\004.png\""},
        {"C:\\Users\\Zo\xc3\xab\\nichts-\xc3\xa4.txt",
         "\"C:\\Users\\Zo\xc3\xab\\nichts-\xc3\xa4.txt\""},
        {"R:\\a\nb\x1b[2J \xe9 \xc2\x9b", "\"R:\\a\\nb\\x1b[2J \\xe9 \\xc2\\x9b\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(in_windows_quotes(c.value), c.shown) << in_quotes(c.value);
        std::string inside(c.shown + 1, std::strlen(c.shown) - 2);
        if (c.value.find('"') == std::string::npos) {
            EXPECT_EQ(as_windows_text(c.value), inside);
        }
    }
}

}  // namespace
}  // namespace nascora
