// SPDX-License-Identifier: MIT
// Key scripts of the headless program.
#include "backends/headless/key_script.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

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
        for (uint32_t n = 0; n < item.times; ++n) out.push_back(keys);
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
        {"Enter Return", "Return"},
        {"F13", "F13"},
        {"Right*", "Right*"},
        {"Right*0", "Right*0"},
        {"Right*x", "Right*x"},
        {"*3", "*3"},
        {"Up*2*", "Up*2*"},
        {"{ Enter", "{"},
        {"Enter }", "}"},
        {"{ { a } }", "{"},
        {"ab", "ab"},
        {"Right*1000000001", "Right*1000000001"},
        {"Right*99999999999999999999999", "Right*99999999999999999999999"},
        {"Up\x1b[2J", "\"Up\\x1b[2J\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_key_script(c.script, error)) << c.script;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.script << ": " << error;
    }
}

// However large its count, a repeat is one item, typed out key by key as
// the program asks; a count up to a thousand million is a script's.
TEST(KeyScript, ARepeatStaysOneItemWhateverItsCount) {
    std::string error;
    std::optional<KeyScript> script = parse_key_script("Right*1000000000 Left*0007", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 2u);
    EXPECT_EQ((*script)[0].times, 1000000000u);
    EXPECT_EQ((*script)[1].times, 7u);
}

// Keys typed at once beyond what the ring holds are lost anyway; a group
// keeps only as many, and never expands a large count.
TEST(KeyScript, AGroupKeepsNoMoreKeysThanTheRingHolds) {
    std::string error;
    std::optional<KeyScript> script = parse_key_script("{ Enter Right*1000000000 }", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 1u);
    EXPECT_EQ((*script)[0].keys.size(), static_cast<size_t>(KeyRing::kSlots));
    EXPECT_EQ((*script)[0].keys[0].code, 13);
}

// A script read in pieces, split anywhere, between any whitespace, is the
// script read whole.
TEST(KeyScript, AReaderTakesPiecesSplitAnywhereAndAnyWhitespace) {
    const std::string text = "Enter\tDown*2\n\r\n{\vUp x }\fPgDn*12   F10\n";
    std::vector<std::vector<int>> whole = items("Enter Down*2 { Up x } PgDn*12 F10");
    EXPECT_EQ(items(text), whole);
    for (size_t piece = 1; piece <= 4; ++piece) {
        KeyScriptReader reader;
        for (size_t at = 0; at < text.size(); at += piece)
            ASSERT_TRUE(reader.add(std::string_view(text).substr(at, piece)));
        std::string error;
        std::optional<KeyScript> script = reader.finish(error);
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(script->size(), 5u) << "pieces of " << piece;
        EXPECT_EQ((*script)[1].times, 2u);
    }
}

// A token longer than any a script can mean stops the reading at once, as
// for a file of no blanks at all.
TEST(KeyScript, AReaderStopsAtATokenTooLongToMeanAnything) {
    KeyScriptReader reader;
    EXPECT_TRUE(reader.add("Enter " + std::string(64, 'a')));
    EXPECT_FALSE(reader.add("a"));
    EXPECT_FALSE(reader.add("Enter"));
    std::string error;
    EXPECT_FALSE(reader.finish(error));
    EXPECT_NE(error.find("longer than 64 bytes"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace
}  // namespace nascora
