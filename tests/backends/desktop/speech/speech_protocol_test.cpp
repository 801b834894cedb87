// SPDX-License-Identifier: MIT
// What the window's voice makes of a speech server's address and replies,
// and the words it says for signs.
#include <gtest/gtest.h>

#include <string>

#include "backends/desktop/speech/reconnection.h"
#include "backends/desktop/speech/speech_address.h"
#include "backends/desktop/speech/spoken_words.h"
#include "backends/desktop/speech/ssip_reply.h"

namespace nascora {
namespace {

using Kind = SpeechAddress::Kind;

// With no name given, the socket is sought under the runtime directory, then the cache directory,
// then `.cache` in home. An empty name counts as unset, and a relative runtime path is passed
// over. The last member of each expected address is true just where a non-empty name was given,
// even a bare "unix_socket" whose path still comes from the runtime directory.
TEST(SpeechAddress, FoundAsTheServersClientsFindIt) {
    struct Case {
        const char *named, *runtime, *cache, *home;
        // Empty when no address can be made: no directory at all, an unknown kind, or a port that
        // is no number or above 65535, such as 70000. A port left out is no error and becomes
        // 6560.
        std::optional<SpeechAddress> found;
    } cases[] = {
        {nullptr, "/run/user/7", "/c", "/h",
         SpeechAddress{Kind::unix_socket, "/run/user/7/speech-dispatcher/speechd.sock", "", 0,
                       false}},
        {"", nullptr, "/c", "/h",
         SpeechAddress{Kind::unix_socket, "/c/speech-dispatcher/speechd.sock", "", 0, false}},
        {nullptr, "relative", nullptr, "/h",
         SpeechAddress{Kind::unix_socket, "/h/.cache/speech-dispatcher/speechd.sock", "", 0,
                       false}},
        {nullptr, nullptr, nullptr, nullptr, std::nullopt},
        {"unix_socket:/tmp/a b/s.sock", nullptr, nullptr, nullptr,
         SpeechAddress{Kind::unix_socket, "/tmp/a b/s.sock", "", 0, true}},
        {"unix_socket", "/run/user/7", nullptr, nullptr,
         SpeechAddress{Kind::unix_socket, "/run/user/7/speech-dispatcher/speechd.sock", "", 0,
                       true}},
        {"inet_socket", nullptr, nullptr, nullptr,
         SpeechAddress{Kind::inet_socket, "", "127.0.0.1", 6560, true}},
        {"inet_socket:127.0.0.2:7000", nullptr, nullptr, nullptr,
         SpeechAddress{Kind::inet_socket, "", "127.0.0.2", 7000, true}},
        {"inet_socket:127.0.0.2", nullptr, nullptr, nullptr,
         SpeechAddress{Kind::inet_socket, "", "127.0.0.2", 6560, true}},
        {"inet_socket:127.0.0.2:port", nullptr, nullptr, nullptr, std::nullopt},
        {"inet_socket:127.0.0.2:70000", nullptr, nullptr, nullptr, std::nullopt},
        {"pipe:/x", nullptr, nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason from an earlier refusal cannot upset the check below.
        std::string why;
        auto found = speech_address(c.named, c.runtime, c.cache, c.home, why);
        EXPECT_EQ(found, c.found) << (c.named ? c.named : "(unset)");
        // Holds both ways: a refusal must give its reason, and a found address must leave none.
        EXPECT_EQ(why.empty(), found.has_value()) << why;
    }
}

// A dash after the code means more lines follow, a space ends the reply, and both must carry the
// same code: 225- then 226 is malformed. A bare newline also ends a line.
TEST(SsipReply, OnlyAWholeWellFormedReplyCounts) {
    using State = SsipReply::State;
    struct Case {
        std::string bytes;
        State state;
        int code;
        // Whole lines are taken even when the reply is not finished, so "225-17\r\n" leaves
        // nothing, while the half line "225 OK MESS" stays for the next call.
        std::string left;  // bytes after the reply
    } cases[] = {
        {"208 OK CLIENT NAME SET\r\n", State::complete, 208, ""},
        {"225-17\r\n225 OK MESSAGE QUEUED\r\n210 OK", State::complete, 225, "210 OK"},
        {"225-17\r\n", State::incomplete, 0, ""},
        {"225 OK MESS", State::incomplete, 0, "225 OK MESS"},
        {"301 ERR\n", State::complete, 301, ""},
        {"\r\n", State::malformed, 0, ""},
        {"garbage\r\n", State::malformed, 0, ""},
        {"2\r\n", State::malformed, 0, ""},
        {"22x OK\r\n", State::malformed, 0, ""},
        {"225-17\r\n226 OK\r\n", State::malformed, 0, ""},
        {std::string(SsipReply::kLongestLine + 1, '2'), State::malformed, 0, ""},
    };
    for (Case& c : cases) {
        SsipReply reply;
        // take() removes what it reads, so it works on a copy and the messages below can still
        // show the input.
        std::string bytes = c.bytes;
        EXPECT_EQ(reply.take(bytes), c.state) << c.bytes;
        if (c.state == State::complete) {
            EXPECT_EQ(reply.code(), c.code) << c.bytes;
        }
        // After a malformed reply the remaining bytes are left open.
        if (c.state != State::malformed) {
            EXPECT_EQ(bytes, c.left) << c.bytes;
        }
    }
}

TEST(SsipReply, AReplyThatNeverEndsIsCutAtItsBound) {
    SsipReply reply;
    std::string line = "225-x\r\n";
    SsipReply::State state = SsipReply::State::incomplete;
    // Twice the bound, so that a reply without a limit fails the test instead of looping forever.
    for (size_t i = 0; i < 2 * SsipReply::kMostLines && state == SsipReply::State::incomplete;
         ++i) {
        // The buffer starts anew each turn, so the count of lines has to live in the reply itself.
        std::string bytes = line;
        state = reply.take(bytes);
    }
    EXPECT_EQ(state, SsipReply::State::malformed);
}

// One space stands before "percent" whether or not the text had one. Plus and minus are spoken
// only when quoted; "+3" and hyphens stay.
TEST(SpokenWords, SignsAreSaidAsWords) {
    struct Case {
        const char *sentence, *said;
    } cases[] = {
        {"1 January: GIRL, 62 %.", "1 January: GIRL, 62 percent."},
        {"2 January: BOY, 51 %", "2 January: BOY, 51 percent"},
        {"( Use '+' or '-' 5 days from border ).", "( Use plus or minus 5 days from border )."},
        {"it was 40% less", "it was 40 percent less"},
        {"X-ray, +3, well-known", "X-ray, +3, well-known"},
        {"", ""},
        {"Menu, INSTRUCTION selected", "Menu, INSTRUCTION selected"},
    };
    for (const Case& c : cases) EXPECT_EQ(spoken_words(c.sentence), c.said);
}

TEST(Reconnection, TriesAtOnceThenBacksOffUpToItsBound) {
    using Clock = Reconnection::Clock;
    Reconnection r;
    // Time is passed in, so the pauses are tested without sleeping.
    Clock::time_point t{};
    EXPECT_TRUE(r.may_try(t));
    EXPECT_TRUE(r.failed(t));  // the first failure is told
    EXPECT_FALSE(r.may_try(t + Reconnection::kFirstPause - std::chrono::milliseconds(1)));
    EXPECT_TRUE(r.may_try(t + Reconnection::kFirstPause));
    std::chrono::milliseconds longest{};
    // Overwritten each turn, so the last pause is what gets compared: twenty more failures must
    // reach the bound and not pass it.
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(r.failed(t));  // and only that one
        longest = std::chrono::duration_cast<std::chrono::milliseconds>(r.next_try() - t);
    }
    EXPECT_EQ(longest, Reconnection::kLongestPause);
    // Success clears both the pause and the memory of having told: t is allowed again although the
    // next try lay a full longest pause later.
    r.succeeded();
    EXPECT_TRUE(r.may_try(t));
    EXPECT_TRUE(r.failed(t));  // a new loss is told again
}

}  // namespace
}  // namespace nascora
