// SPDX-License-Identifier: MIT
// An announcement cut into the sentences a voice says one after another.
#include "backends/screen_text/spoken_sentences.h"

#include <gtest/gtest.h>

namespace nascora {
namespace {

TEST(SpokenSentences, EndAtAStopBeforeABlankWithTheColumnsBlanksOne) {
    struct Case {
        const char* text;
        std::vector<std::string> sentences;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"Menu", {"Menu"}},
        {"Title: ESC aborts or press Any key to continue...",
         {"Title: ESC aborts or press Any key to continue..."}},
        {"Graph for husband 31 March, wife 1 January. 1 January: GIRL, 62 %. "
         "Use LEFT or RIGHT arrows to move cursor. ESC abort.",
         {"Graph for husband 31 March, wife 1 January.", "1 January: GIRL, 62 %.",
          "Use LEFT or RIGHT arrows to move cursor.", "ESC abort."}},
        // The instruction's own punctuation, spaced as drawn.
        {"avoid borders of the graph !  ( Use '+' or '-' 5 days from border ).   FOR WIFE: Your "
         "cycle ? Press",
         {"avoid borders of the graph !", "( Use '+' or '-' 5 days from border ).",
          "FOR WIFE: Your cycle ?", "Press"}},
        {"  HUSBAND'S    BIRTHDAY (Month):   May  ", {"HUSBAND'S BIRTHDAY (Month): May"}},
        {"a 3.5 % share", {"a 3.5 % share"}},  // no blank after the dot
    };
    for (const Case& c : cases) EXPECT_EQ(spoken_sentences(c.text), c.sentences) << c.text;
}

}  // namespace
}  // namespace nascora
