// Key scripts of the headless program.
#include "backends/headless/key_script.h"

#include <gtest/gtest.h>

namespace nascora {
namespace {

std::vector<std::vector<int>> items(const std::string& text) {
    std::string error;
    std::optional<KeyScript> script = parse_key_script(text, error);
    EXPECT_TRUE(script) << error;
    std::vector<std::vector<int>> out;
    for (const ScriptItem& item : script.value_or(KeyScript{})) {
        std::vector<int> keys;
        for (pc_keys::Key key : item.keys) keys.push_back(key.code << 8 | key.scan);
        if (item.group) keys.insert(keys.begin(), -1);  // marks a group
        out.push_back(keys);
    }
    return out;
}

TEST(KeyScript, NamesCharactersRepeatsAndGroups) {
    EXPECT_EQ(
        items("Enter Esc Space Tab Backspace"),
        (std::vector<std::vector<int>>{
            {13 << 8 | 0x1C}, {27 << 8 | 1}, {32 << 8 | 0x39}, {9 << 8 | 0x0F}, {8 << 8 | 0x0E}}));
    EXPECT_EQ(items("Up Down Left Right Home End PgUp PgDn Ins Del"),
              (std::vector<std::vector<int>>{
                  {72}, {80}, {75}, {77}, {71}, {79}, {73}, {81}, {82}, {83}}));
    EXPECT_EQ(items("F1 F10 F11 F12"), (std::vector<std::vector<int>>{{59}, {68}, {133}, {134}}));
    EXPECT_EQ(items("a Z 7 + *"), (std::vector<std::vector<int>>{{'a' << 8 | 0x1E},
                                                                 {'Z' << 8 | 0x2C},
                                                                 {'7' << 8 | 0x08},
                                                                 {'+' << 8 | 0x0D},
                                                                 {'*' << 8 | 0x09}}));
    EXPECT_EQ(items("Right*3"), (std::vector<std::vector<int>>{{77}, {77}, {77}}));
    EXPECT_EQ(items("{ Enter Up*2 } x"),
              (std::vector<std::vector<int>>{{-1, 13 << 8 | 0x1C, 72, 72}, {'x' << 8 | 0x2D}}));
    EXPECT_TRUE(items("  ").empty());
}

TEST(KeyScript, RefusesUnknownTokensAndMalformedRepeatsNamingThem) {
    struct Case {
        const char* script;
        const char* named;
    } cases[] = {
        {"Enter Return", "Return"}, {"F13", "F13"},         {"Right*", "Right*"},
        {"Right*0", "Right*0"},     {"Right*x", "Right*x"}, {"*3", "*3"},
        {"Up*2*", "Up*2*"},         {"{ Enter", "{"},       {"Enter }", "}"},
        {"{ { a } }", "{"},         {"ab", "ab"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_key_script(c.script, error)) << c.script;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.script << ": " << error;
    }
}

}  // namespace
}  // namespace nascora
