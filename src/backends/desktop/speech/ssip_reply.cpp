// SPDX-License-Identifier: MIT
#include "backends/desktop/speech/ssip_reply.h"

namespace nascora {

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

SsipReply::State SsipReply::take(std::string& bytes) {
    // Once complete or malformed the state stays and further calls take no bytes: each reply needs
    // an SsipReply of its own.
    while (state_ == State::incomplete) {
        size_t end = bytes.find('\n');
        if (end == std::string::npos) {
            if (bytes.size() > kLongestLine) state_ = State::malformed;
            break;
        }
        // A view into `bytes`: line() copies what it keeps before the erase below.
        std::string_view text(bytes.data(), end);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        state_ = text.size() > kLongestLine ? State::malformed : line(text);
        bytes.erase(0, end + 1);
    }
    return state_;
}

SsipReply::State SsipReply::line(std::string_view text) {
    // The length is tested first, so the indexes stay in range; "250 " with no text passes.
    if (text.size() < 4 || !digit(text[0]) || !digit(text[1]) || !digit(text[2]) ||
        (text[3] != '-' && text[3] != ' '))
        return State::malformed;
    int code = (text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0');
    if (!lines_.empty() && code != code_) return State::malformed;
    code_ = code;
    lines_.emplace_back(text.substr(4));
    if (text[3] == ' ') return State::complete;
    // Only a "-" line gets here: as the 64th it is malformed, where a 64th with a blank completes
    // the reply.
    return lines_.size() >= kMostLines ? State::malformed : State::incomplete;
}

}  // namespace nascora
