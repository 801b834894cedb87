// SPDX-License-Identifier: MIT
#include "backends/screen_text/spoken_sentences.h"

namespace nascora {

namespace {

// Cuts a text into sentences in one pass, ending one only at a blank after its mark, so "93.5"
// stays whole.
bool ends_sentence(char c) {
    return c == '.' || c == '!' || c == '?';
}

}  // namespace

std::vector<std::string> spoken_sentences(std::string_view text) {
    std::vector<std::string> sentences;
    std::string sentence;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != ' ') {
            sentence += c;
            continue;
        }
        // Drops leading blanks and repeats within a run; after a finished sentence the buffer is
        // empty, so its further blanks go too.
        if (sentence.empty() || sentence.back() == ' ') continue;
        if (ends_sentence(sentence.back())) {
            sentences.push_back(std::move(sentence));
            sentence.clear();
        } else {
            sentence += ' ';
        }
    }
    if (!sentence.empty() && sentence.back() == ' ') sentence.pop_back();
    if (!sentence.empty()) sentences.push_back(std::move(sentence));
    return sentences;
}

}  // namespace nascora
