// SPDX-License-Identifier: MIT
// Whether the desktop's screen reader is on: the accessibility bus's
// org.a11y.Status.ScreenReaderEnabled, which the bus's launcher keeps equal
// to GNOME's screen-reader-enabled setting, else that setting itself where
// no accessibility bus answers. Neither look needs anything installed to
// run, nor starts a bus or a launcher that does not run already.
#pragma once

namespace nascora {

// Waits about `limit_ms` for each look, twice that at most in all: a look
// still going then is left behind, and the screen reader counts as off.
bool desktop_screen_reader_on(int limit_ms = 500);

}  // namespace nascora
