// SPDX-License-Identifier: MIT
// A home folder that is not there stays not there: the sound library
// (libpulse, under SDL's audio) would make it to keep a cookie and a
// runtime folder in.
#pragma once

namespace nascora {

// When HOME names no folder, gives the sound library a cookie of this
// run's own that no folder holds, and, when neither XDG_RUNTIME_DIR nor a
// server is set, a private runtime folder under TMPDIR or /tmp, removed
// at exit; what the user set of these is kept. First thing in main, before
// any thread starts.
void keep_sound_out_of_missing_home();

}  // namespace nascora
