// SPDX-License-Identifier: MIT
#include "backends/sdl/window/display_lost.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/quoted.h"

namespace nascora {

namespace {

// Made when the window opens: the handler has no time to make it, and runs
// wherever Xlib found the connection gone.
char lost_line[512];
// Where the line goes: standard error as it was when the window began to
// open, since SDL_Init runs with descriptor 2 on /dev/null.
int lost_line_fd = STDERR_FILENO;
// Put over standard output and error as the end begins, so that no other
// thread's words about the display it too found gone come after the line.
int null_fd = -1;
std::atomic<bool> ending{false};

[[noreturn]] void say_lost_and_end() {
    // Several threads can find the connection gone at once: the first
    // says so and ends the program, the others wait for that.
    if (ending.exchange(true)) {
        for (;;) pause();
    }
    if (null_fd >= 0) {
        dup2(null_fd, STDOUT_FILENO);
        if (lost_line_fd != STDERR_FILENO) dup2(null_fd, STDERR_FILENO);
    }
    size_t length = std::strlen(lost_line);
    ssize_t written = ::write(lost_line_fd, lost_line, length);
    (void)written;
    _exit(kDisplayLostCode);
}

int end_now(::Display*) {
    // Xlib ends the process itself should this return: it does not.
    say_lost_and_end();
}

XErrorHandler earlier_handler = nullptr;

int on_x_error(::Display* display, XErrorEvent* error) {
    if (harmless_x_error(error->request_code, error->error_code)) return 0;
    return earlier_handler ? earlier_handler(display, error) : 0;
}

// The X connections open while the window is, and what handled a crash
// before.
constexpr int kMostWatched = 4;
volatile sig_atomic_t watched_count = 0;
int watched[kMostWatched];
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS};
struct sigaction earlier_crash[std::size(kCrashSignals)];

bool connection_hung_up(int fd) {
    pollfd watch{fd, POLLRDHUP, 0};
    return ::poll(&watch, 1, 0) == 1 && (watch.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

void on_crash(int signal, siginfo_t* info, void*) {
    for (int i = 0; i < watched_count; ++i)
        if (connection_hung_up(watched[i])) say_lost_and_end();
    // Not the display: the crash goes on as it would have, once this
    // returns to the instruction that faulted (or at once, when sent).
    for (size_t i = 0; i < std::size(kCrashSignals); ++i)
        if (kCrashSignals[i] == signal) sigaction(signal, &earlier_crash[i], nullptr);
    if (info->si_code <= 0) raise(signal);
}

// Whether `fd` is a connection to an X server: a socket whose other end is
// a server's local socket (.../.X11-unix/XN, abstract or not) or a TCP
// port of X's, 6000 and up.
bool is_x_connection(int fd) {
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) return false;
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return false;
    if (peer.ss_family == AF_UNIX) {
        const auto& local = reinterpret_cast<const sockaddr_un&>(peer);
        size_t offset = offsetof(sockaddr_un, sun_path);
        if (length <= offset) return false;
        std::string_view path(local.sun_path, length - offset);
        return path.find("/.X11-unix/X") != std::string_view::npos;
    }
    in_port_t port = 0;
    if (peer.ss_family == AF_INET)
        port = ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
    else if (peer.ss_family == AF_INET6)
        port = ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
    // X's ports: 6000 and one up for each display number.
    return port >= 6000 && port < 6100;
}

}  // namespace

bool harmless_x_error(unsigned char request_code, unsigned char error_code) {
    return request_code == X_SendEvent && error_code == BadWindow;
}

void let_harmless_x_errors_pass() {
    XErrorHandler before = XSetErrorHandler(on_x_error);
    // Once only: a second call must not make the handler its own earlier one.
    if (before != on_x_error) earlier_handler = before;
}

const char* display_lost_line(const char* display) {
    std::string line = "nascora: lost the display DISPLAY=" + in_quotes(display ? display : "") +
                       ": its server ended or the connection to it broke\n";
    if (line.size() >= sizeof lost_line) line = "nascora: lost the display\n";
    std::memcpy(lost_line, line.c_str(), line.size() + 1);
    return lost_line;
}

void end_when_x_display_lost(const char* display) {
    display_lost_line(display);
    if (lost_line_fd == STDERR_FILENO) {
        int copy = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        if (copy >= 0) lost_line_fd = copy;
    }
    if (null_fd < 0) null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    XSetIOErrorHandler(end_now);
}

void watch_x_connection() {
    stop_watching_x_connection();
    // Descriptors are handed out lowest first, and SDL_Init made the
    // connection: among the first few thousand.
    rlimit files{};
    int last = 4096;
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < static_cast<rlim_t>(last))
        last = static_cast<int>(files.rlim_cur);
    int count = 0;
    for (int fd = 3; fd < last && count < kMostWatched; ++fd)
        if (is_x_connection(fd)) watched[count++] = fd;
    if (count == 0) return;
    watched_count = count;
    for (size_t i = 0; i < std::size(kCrashSignals); ++i) {
        struct sigaction guard {};
        guard.sa_sigaction = on_crash;
        guard.sa_flags = SA_SIGINFO;
        sigemptyset(&guard.sa_mask);
        sigaction(kCrashSignals[i], &guard, &earlier_crash[i]);
    }
}

void stop_watching_x_connection() {
    if (watched_count == 0) return;
    for (size_t i = 0; i < std::size(kCrashSignals); ++i)
        sigaction(kCrashSignals[i], &earlier_crash[i], nullptr);
    watched_count = 0;
}

}  // namespace nascora
