// SPDX-License-Identifier: MIT
// A display lost under the window (its server ended, the connection to it
// broke) ends the program at once with a code of its own and one line that
// names the display, in place of the window system library's own words and
// the code of a normal end.
#pragma once

namespace nascora {

// The exit code of a window program whose display was lost.
inline constexpr int kDisplayLostCode = 5;

// The line said when the display named `display` (DISPLAY's value, or null)
// is lost, ending with a newline.
const char* display_lost_line(const char* display);

// Before the window opens: ends the program when the X display it opens on
// is lost. Nothing changes for a window on another window system.
void end_when_x_display_lost(const char* display);

// While the window is open (from just after SDL_Init until SDL_Quit): a
// crash in a library that went on with an answer the lost connection never
// gave (Mesa's GLX does, while an OpenGL window is being made) ends the
// program as a lost display does, when the connection to the X server has
// hung up. Any other crash stays the crash it is. Nothing is watched for a
// window on another window system.
void watch_x_connection();
void stop_watching_x_connection();

// Whether an X error is harmless: an event sent to a window that has
// gone. SDL wakes its event wait with such an event, from whichever thread
// queued an event, and can still name a window it is destroying.
bool harmless_x_error(unsigned char request_code, unsigned char error_code);

// Before the window opens: harmless X errors are let pass, where Xlib's own
// handler would end the program with its words; every other error goes to
// the handler there was before.
void let_harmless_x_errors_pass();

}  // namespace nascora
