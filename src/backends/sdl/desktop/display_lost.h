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

}  // namespace nascora
