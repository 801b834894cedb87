// SPDX-License-Identifier: MIT
// Values as messages show them.
#include "platform/quoted.h"

#include <gtest/gtest.h>

namespace nascora {
namespace {

TEST(Quoted, EscapesEverythingThatCouldBreakTheLineOrReachTheTerminal) {
    struct Case {
        std::string value;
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

}  // namespace
}  // namespace nascora
