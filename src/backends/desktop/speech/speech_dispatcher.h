// SPDX-License-Identifier: MIT
// A connection to speech-dispatcher, the desktop's speech server, through
// its client library libspeechd, loaded when first needed: the program
// runs the same where the library is not installed. The server is found as
// libspeechd finds it (SPEECHD_ADDRESS, else the user's runtime folder),
// and started by it when it does not run yet.
//
// Every call may wait on the server as long as it takes to answer (for
// ever, when it hangs): only the window's voice thread calls.
#pragma once

#include <string>
#include <vector>

namespace nascora {

class SpeechDispatcher {
public:
    SpeechDispatcher() = default;
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;
    ~SpeechDispatcher() { close(); }

    // Loads the library and connects; false with a reason where either
    // fails.
    bool open(std::string& why);
    // Stops what this program was saying and says `sentences` in turn.
    // False once the server no longer answers as it should.
    bool say(const std::vector<std::string>& sentences);
    // Stops what this program was saying.
    void cancel();
    void close();

private:
    void* connection_ = nullptr;
};

}  // namespace nascora
