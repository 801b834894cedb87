// SPDX-License-Identifier: MIT
// e2e_ssip_server SOCKET LOG [FAULT@N]
//
// A stand-in for speech-dispatcher on the unix socket SOCKET, for the
// window's speech scenarios: it answers the SSIP commands a client sends
// as the real server does, speaks nothing, and writes one line to LOG for
// each thing a client asked, as it comes:
//
//   CONNECT             a client connected
//   NAME client         SET self CLIENT_NAME
//   SAY text            a message to speak (its lines joined with blanks)
//   CANCEL              CANCEL self (or STOP self)
//   BYE                 the client closed or said QUIT
//   OTHER command       anything else, answered as done
//
// It serves until killed; SIGSTOP makes a server that does not answer.
// With FAULT@N its first client gets, in place of its Nth reply and those
// after it, what a broken server sends (each logged as FAULT):
//
//   garbage   a line that is no reply
//   empty     an empty line
//   partial   the first line of a reply, then nothing ever again
//   close     "2", then the connection closed
//   endless   a reply's first lines, a thousand of them, with no last line
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

FILE* logged = nullptr;

void log_line(const std::string& line) {
    std::fprintf(logged, "%s\n", line.c_str());
    std::fflush(logged);
}

struct Client {
    bool faulty = false;  // the first client, under a fault
    int replies = 0;
    bool mute = false;    // sent a partial reply: never answers again
    std::string pending;  // bytes not yet a whole line
    bool receiving = false;
    std::string message;
};

int next_message_id = 1;

std::string fault;  // "" for none
int fault_at = 0;

// What a faulty client gets in place of a reply; `close` when the
// connection ends after it.
std::string fault_reply(Client& c, bool& close) {
    log_line("FAULT " + fault);
    if (fault == "garbage") return "garbage\r\n";
    if (fault == "empty") return "\r\n";
    if (fault == "partial") {
        c.mute = true;
        return "225-1\r\n";
    }
    if (fault == "endless") {
        std::string lines;
        for (int i = 0; i < 1000; ++i) lines += "225-" + std::to_string(i) + "\r\n";
        return lines;
    }
    close = true;
    return "2";
}

bool starts_with(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The answer to one line from a client, "" for none; `quit` when it said
// goodbye.
std::string answer(Client& c, const std::string& line, bool& quit) {
    if (c.receiving) {
        if (line == ".") {
            c.receiving = false;
            log_line("SAY " + c.message);
            int id = next_message_id++;
            return "225-" + std::to_string(id) + "\r\n225 OK MESSAGE QUEUED\r\n";
        }
        // A line starting with a dot comes with one more in front.
        std::string text = starts_with(line, "..") ? line.substr(1) : line;
        c.message += c.message.empty() ? text : " " + text;
        return "";
    }
    std::string upper;
    for (char ch : line) upper += static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
    if (upper == "SPEAK") {
        c.receiving = true;
        c.message.clear();
        return "230 OK RECEIVING DATA\r\n";
    }
    if (starts_with(upper, "SET SELF CLIENT_NAME")) {
        log_line("NAME " + line.substr(std::strlen("SET self CLIENT_NAME ")));
        return "208 OK CLIENT NAME SET\r\n";
    }
    if (starts_with(upper, "CANCEL") || starts_with(upper, "STOP")) {
        log_line("CANCEL");
        return "210 OK CANCELED\r\n";
    }
    if (upper == "QUIT") {
        quit = true;
        return "231 HAPPY HACKING\r\n";
    }
    log_line("OTHER " + line);
    if (starts_with(upper, "SET")) return "203 OK SET\r\n";
    return "299 OK\r\n";
}

bool send_all(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4) {
        std::string given = argv[3];
        size_t at = given.find('@');
        if (at != std::string::npos) {
            fault = given.substr(0, at);
            fault_at = std::atoi(given.c_str() + at + 1);
        }
        if (fault_at < 1 || (fault != "garbage" && fault != "empty" && fault != "partial" &&
                             fault != "close" && fault != "endless")) {
            std::fprintf(stderr, "e2e_ssip_server: no such fault: %s\n", argv[3]);
            return 2;
        }
    }
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: e2e_ssip_server SOCKET LOG [FAULT@N]\n");
        return 2;
    }
    logged = std::fopen(argv[2], "a");
    if (!logged) {
        std::perror(argv[2]);
        return 1;
    }
    int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(argv[1]) >= sizeof address.sun_path) {
        std::fprintf(stderr, "e2e_ssip_server: socket path too long\n");
        return 1;
    }
    std::strcpy(address.sun_path, argv[1]);
    unlink(argv[1]);
    if (listener < 0 ||
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 8) != 0) {
        std::perror("e2e_ssip_server");
        return 1;
    }
    std::map<int, Client> clients;
    bool first = true;
    for (;;) {
        std::vector<pollfd> watched{{listener, POLLIN, 0}};
        for (auto& [fd, client] : clients) watched.push_back({fd, POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0) continue;
        if (watched[0].revents & POLLIN) {
            int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                clients[fd] = Client{};
                clients[fd].faulty = first && !fault.empty();
                first = false;
                log_line("CONNECT");
            }
        }
        for (size_t i = 1; i < watched.size(); ++i) {
            if (!watched[i].revents) continue;
            int fd = watched[i].fd;
            Client& c = clients[fd];
            char chunk[4096];
            ssize_t n = recv(fd, chunk, sizeof chunk, 0);
            bool quit = n <= 0;
            if (n > 0) c.pending.append(chunk, static_cast<size_t>(n));
            size_t end;
            while (!quit && !c.mute && (end = c.pending.find("\r\n")) != std::string::npos) {
                std::string line = c.pending.substr(0, end);
                c.pending.erase(0, end + 2);
                std::string reply = answer(c, line, quit);
                if (!reply.empty() && c.faulty && ++c.replies >= fault_at)
                    reply = fault_reply(c, quit);
                if (!reply.empty() && !send_all(fd, reply)) quit = true;
            }
            if (c.mute) c.pending.clear();
            if (quit) {
                log_line("BYE");
                close(fd);
                clients.erase(fd);
            }
        }
    }
}
