// SPDX-License-Identifier: MIT
#include "backends/desktop/speech/speech_dispatcher.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "backends/desktop/speech/speech_address.h"
#include "backends/desktop/speech/ssip_reply.h"

extern char** environ;

namespace nascora {

namespace {

using Clock = std::chrono::steady_clock;

// How long a server started here may take to listen.
constexpr std::chrono::milliseconds kStartLimit{5000};

// Never negative, because poll takes a negative time as "wait for ever".
int milliseconds_until(Clock::time_point end) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// True also when poll reports an error or a hang-up; the caller's next send or recv then finds out
// which. `end` is a fixed moment, so a wait restarted after a signal does not grow longer.
bool wait_for(int fd, short events, Clock::time_point end) {
    for (;;) {
        pollfd watched{fd, events, 0};
        int n = poll(&watched, 1, milliseconds_until(end));
        if (n > 0) return true;
        if (n == 0 || errno != EINTR) return false;
    }
}

// A socket connected to `address`, or -1 with errno set.
int connect_socket(const SpeechAddress& address, std::string& why) {
    int fd = -1;
    int result = -1;
    if (address.kind == SpeechAddress::Kind::unix_socket) {
        sockaddr_un place{};
        place.sun_family = AF_UNIX;
        // A path as long as the field is refused too, as one byte is needed for the closing zero,
        // which the zeroed structure supplies.
        if (address.path.size() >= sizeof place.sun_path) {
            why = "speech-dispatcher's socket path is too long: " + address.path;
            errno = ENAMETOOLONG;
            return -1;
        }
        address.path.copy(place.sun_path, sizeof place.sun_path - 1);
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0) result = connect(fd, reinterpret_cast<sockaddr*>(&place), sizeof place);
    } else {
        sockaddr_in place{};
        place.sin_family = AF_INET;
        place.sin_port = htons(static_cast<uint16_t>(address.port));
        // Only dotted numbers pass: "localhost" is refused here, and no name lookup can hold the
        // caller up.
        if (inet_pton(AF_INET, address.host.c_str(), &place.sin_addr) != 1) {
            why = "SPEECHD_ADDRESS names no numeric address: " + address.host;
            errno = EINVAL;
            return -1;
        }
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0) result = connect(fd, reinterpret_cast<sockaddr*>(&place), sizeof place);
    }
    if (fd < 0 || result != 0) {
        // Closing the socket and building the text may change errno, which open() reads to decide
        // whether to start a server.
        int error = errno;
        if (fd >= 0) ::close(fd);
        why = "speech-dispatcher does not answer at " +
              (address.kind == SpeechAddress::Kind::unix_socket
                   ? address.path
                   : address.host + ":" + std::to_string(address.port)) +
              ": " + std::strerror(error);
        errno = error;
        return -1;
    }
    // Set only after connecting, so connect itself finishes or fails in one call. From here on
    // waiting is done in wait_for, against a deadline.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

// Starts speech-dispatcher as its clients do: it puts itself in the
// background once it listens on `path`, unless the user turned that off.
// Once a run at most.
void start_server(const std::string& path) {
    static bool started = false;
    if (started) return;
    // Set before the attempt, so a start that fails is not tried again either.
    started = true;
    std::string socket_path = path;
    const char* arguments[] = {
        "speech-dispatcher", "--spawn", "--communication-method", "unix_socket", "--socket-path",
        socket_path.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "speech-dispatcher", nullptr, nullptr,
                     const_cast<char* const*>(arguments), environ) != 0)
        return;
    auto end = Clock::now() + kStartLimit;
    int status = 0;
    // The first process exits once the server is in the background, so its end is the sign to
    // connect. An error from waitpid ends the loop as well.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() >= end) {
            // Reaped whenever it ends; the program does not wait for it.
            std::thread([child] { waitpid(child, nullptr, 0); }).detach();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The account database comes first, USER only where it has no entry for this user.
std::string user_name() {
    if (const passwd* user = getpwuid(getuid()); user && user->pw_name) return user->pw_name;
    if (const char* name = std::getenv("USER"); name && *name) return name;
    return "unknown";
}

// A sentence as a message's data: one line, no line a lone dot can end.
std::string message_data(const std::string& sentence) {
    // A line with a single dot ends the message, so a leading dot is doubled: ".5" is sent as
    // "..5". Line breaks become spaces below, so only the first character can begin a line.
    std::string data = !sentence.empty() && sentence[0] == '.' ? "." : "";
    for (char c : sentence) data += c == '\r' || c == '\n' ? ' ' : c;
    return data;
}

}  // namespace

// Returns at once when already connected; otherwise the environment is read afresh on each call.
// `why` has meaning only after false, since a first failed connect may leave its text there
// although the second succeeds.
bool SpeechDispatcher::open(std::string& why) {
    if (connected()) return true;
    auto address = speech_address(std::getenv("SPEECHD_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"),
                                  std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"), why);
    if (!address) return false;
    socket_ = connect_socket(*address, why);
    // ENOENT means no socket file, ECONNREFUSED a file nobody listens on: both say that no server
    // runs. Other errors, such as a path that is too long, would not be cured by starting one.
    if (!connected() && !address->named && address->kind == SpeechAddress::Kind::unix_socket &&
        (errno == ENOENT || errno == ECONNREFUSED)) {
        start_server(address->path);
        socket_ = connect_socket(*address, why);
    }
    if (!connected()) return false;
    // Bytes left from an earlier connection would be read as the answer to the first command.
    unread_.clear();
    if (!command("SET self CLIENT_NAME \"" + user_name() + ":nascora:main\"") ||
        !command("SET self PRIORITY message")) {
        why = "speech-dispatcher at its address does not answer as it should";
        // A refused command leaves the socket open, so it is closed here; if command() has closed
        // it already, fail() does no harm.
        return fail();
    }
    return true;
}

// The cancel comes first, so new sentences replace what this client was still saying. After false,
// connected() tells a refusal, which keeps the connection, from a failure, which closes it.
bool SpeechDispatcher::say(const std::vector<std::string>& sentences) {
    if (!connected()) return false;
    if (!command("CANCEL self")) return false;
    for (const std::string& sentence : sentences) {
        // No text may follow a refused SPEAK: the server would read the sentence as a command.
        if (!command("SPEAK")) return false;
        // The text itself gets no reply; the server answers after the lone dot. A failure in
        // between leaves it unclear what the server expects next, so the connection is dropped.
        if (!send_line(message_data(sentence)) || !command(".")) return fail();
    }
    return true;
}

void SpeechDispatcher::cancel() {
    // The result is not needed: a broken connection has been closed by then, and the next open()
    // makes a new one.
    if (connected()) command("CANCEL self");
}

void SpeechDispatcher::close() {
    if (!connected()) return;
    send_line("QUIT");
    ::close(socket_);
    socket_ = -1;
    unread_.clear();
}

// Always false, so that callers can return it directly. The state left behind is the one open()
// starts from.
bool SpeechDispatcher::fail() {
    if (connected()) ::close(socket_);
    socket_ = -1;
    unread_.clear();
    return false;
}

bool SpeechDispatcher::send_line(const std::string& line) {
    if (!connected()) return false;
    std::string bytes = line + "\r\n";
    // One deadline covers the whole line, however many partial sends it takes.
    auto end = Clock::now() + kReplyLimit;
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a server that has gone into an error here; without it SIGPIPE could
        // end the program.
        ssize_t n = send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait_for(socket_, POLLOUT, end))
            continue;
        return fail();
    }
    return true;
}

// Each reply is read before the next command goes out, so the two sides stay in step. A code of
// 208 gives true, 409 gives false with the connection kept, and 700 closes it.
bool SpeechDispatcher::command(const std::string& line) {
    int code = 0;
    if (!send_line(line) || !read_reply(code)) return false;
    // A refusal (3xx, 4xx, 5xx) is an answer, not a broken server; a reply
    // outside SSIP's codes is.
    if (code < 200 || code > 599) return fail();
    return code < 300;
}

bool SpeechDispatcher::read_reply(int& code) {
    SsipReply reply;
    auto end = Clock::now() + kReplyLimit;
    // Bytes already received are tried first, so a reply that is complete in them needs no wait.
    while (reply.take(unread_) == SsipReply::State::incomplete) {
        if (!wait_for(socket_, POLLIN, end)) return fail();
        char chunk[1024];
        // Zero means that the server closed the connection. An interrupted or empty read goes
        // round again until the deadline.
        ssize_t n = recv(socket_, chunk, sizeof chunk, 0);
        if (n > 0)
            unread_.append(chunk, static_cast<size_t>(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return fail();
    }
    if (reply.state() == SsipReply::State::malformed) return fail();
    code = reply.code();
    return true;
}

}  // namespace nascora
