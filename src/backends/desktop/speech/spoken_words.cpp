// SPDX-License-Identifier: MIT
#include "backends/desktop/speech/spoken_words.h"

namespace nascora {

namespace {

// What a sign alone says.
std::string_view sign_word(std::string_view sign) {
    if (sign == "%") return "percent";
    if (sign == "+") return "plus";
    if (sign == "-") return "minus";
    return {};
}

bool closing_mark(char c) {
    return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == ')';
}

// One word between blanks: a sign alone, quoted or not, before the marks
// that end a sentence or a clause; else a number with "%" after it.
std::string word(std::string_view token) {
    size_t end = token.size();
    while (end > 0 && closing_mark(token[end - 1])) --end;
    std::string_view body = token.substr(0, end);
    std::string_view tail = token.substr(end);
    std::string_view bare = body;
    if (bare.size() == 3 && (bare[0] == '\'' || bare[0] == '"') && bare[2] == bare[0])
        bare = bare.substr(1, 1);
    if (std::string_view said = sign_word(bare); !said.empty())
        return std::string(said) + std::string(tail);
    if (body.size() > 1 && body.back() == '%' && body[body.size() - 2] >= '0' &&
        body[body.size() - 2] <= '9')
        return std::string(body.substr(0, body.size() - 1)) + " percent" + std::string(tail);
    return std::string(token);
}

}  // namespace

std::string spoken_words(std::string_view sentence) {
    std::string said;
    size_t start = 0;
    while (start <= sentence.size()) {
        size_t blank = sentence.find(' ', start);
        if (blank == std::string_view::npos) blank = sentence.size();
        if (start > 0) said += ' ';
        said += word(sentence.substr(start, blank - start));
        start = blank + 1;
    }
    return said;
}

}  // namespace nascora
