// SPDX-License-Identifier: MIT
// A connection to speech-dispatcher, the desktop's speech server, spoken
// to in its own line protocol (SSIP) without its client library: nothing a
// server sends can end the program, and no answer is waited for longer
// than kReplyLimit. The server is found as its clients find it
// (speech_address.h) and, where the user named none and none listens in
// the runtime folder, started once as they start it.
//
// Each sentence is a message of its own at priority "message": the server
// queues them and says them all in turn, where messages of priority "text"
// would each cut off the one before. A new announcement cuts off what this
// program is still saying with one CANCEL.
//
// Only the window's voice thread calls.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace nascora {

class SpeechDispatcher {
public:
    // The longest a reply may take, and a write.
    static constexpr std::chrono::milliseconds kReplyLimit{2000};

    SpeechDispatcher() = default;
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;
    ~SpeechDispatcher() { close(); }

    // Connects and introduces the program; false with a reason where that
    // fails. True at once when connected already.
    bool open(std::string& why);
    bool connected() const { return socket_ >= 0; }
    // Stops what this program was saying and says `sentences` in turn.
    // False, and closed, once the server no longer answers as it should.
    bool say(const std::vector<std::string>& sentences);
    // Stops what this program was saying.
    void cancel();
    // Says goodbye without waiting for the answer.
    void close();

private:
    bool connect_to_server(std::string& why);
    bool send_line(const std::string& line);
    // Sends `line` and reads its reply; true when the server did it.
    bool command(const std::string& line);
    bool read_reply(int& code);
    bool fail();

    int socket_ = -1;
    std::string unread_;
};

}  // namespace nascora
