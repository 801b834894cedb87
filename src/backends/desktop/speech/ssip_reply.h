// SPDX-License-Identifier: MIT
// One reply of a speech server speaking SSIP, read as its bytes come:
// lines "NNN-text" then a last line "NNN text", NNN the same three digits
// throughout. Anything else (an empty line, a line without its code, codes
// that differ, a reply that never ends within its bounds) is a server
// that cannot be trusted any more. Pure: the caller reads the socket.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nascora {

class SsipReply {
public:
    enum class State { incomplete, complete, malformed };
    // Longer lines or more lines than these are an endless reply.
    static constexpr size_t kLongestLine = 4096;
    static constexpr size_t kMostLines = 64;

    // Takes the bytes that came; those after the reply's end are left in
    // `bytes` (a reply to a later command, or the server's own event).
    State take(std::string& bytes);
    State state() const { return state_; }
    // Once complete: its code, 200 to 299 meaning done, and the text of
    // each line after the code.
    int code() const { return code_; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    State line(std::string_view text);

    State state_ = State::incomplete;
    int code_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace nascora
