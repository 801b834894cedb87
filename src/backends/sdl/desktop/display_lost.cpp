// SPDX-License-Identifier: MIT
#include "backends/sdl/desktop/display_lost.h"

#include <X11/Xlib.h>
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

}  // namespace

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
