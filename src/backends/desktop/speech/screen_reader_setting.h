// SPDX-License-Identifier: MIT
// Whether the desktop's screen reader is on: the accessibility bus's
// org.a11y.Status.ScreenReaderEnabled, which the bus's launcher keeps equal
// to GNOME's screen-reader-enabled setting, else that setting itself where
// no accessibility bus answers; or Orca running, which leaves both off when
// started by hand. No look needs anything installed to run, nor starts a
// bus or a launcher that does not run already.
#pragma once

#include <sys/types.h>

namespace nascora {

// One look on the caller's thread, which a bus that hangs may hold far
// longer than `limit_ms`: the accessibility bus, else GNOME's setting, or
// an Orca of `user` running, started however.
bool screen_reader_look(int limit_ms, uid_t user);

}  // namespace nascora
