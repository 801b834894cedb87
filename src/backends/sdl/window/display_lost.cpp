// SPDX-License-Identifier: MIT
#include "backends/sdl/window/display_lost.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/quoted.h"

namespace nascora {

namespace {

// Made when the window opens: the handler has no time to make it, and runs
// wherever Xlib found the connection gone.
char lost_line[512];

int end_now(::Display*) {
    // Xlib ends the process itself should this return: it does not.
    size_t length = std::strlen(lost_line);
    ssize_t written = ::write(STDERR_FILENO, lost_line, length);
    (void)written;
    _exit(kDisplayLostCode);
}

XErrorHandler earlier_handler = nullptr;

int on_x_error(::Display* display, XErrorEvent* error) {
    if (harmless_x_error(error->request_code, error->error_code)) return 0;
    return earlier_handler ? earlier_handler(display, error) : 0;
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
    XSetIOErrorHandler(end_now);
}

}  // namespace nascora
