// SPDX-License-Identifier: MIT
// Values as messages show them.
#include "platform/quoted.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace nascora
