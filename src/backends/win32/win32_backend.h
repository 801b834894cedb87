// SPDX-License-Identifier: MIT
// The window on Win32: the program on a thread of its own, the calling
// thread owns the window; keys from its messages, pictures scaled sharp on
// the processor, tones through waveOut.
#pragma once

#include "backends/desktop/display_backend.h"
#include "backends/desktop/window_options.h"

namespace nascora {

class Win32Backend : public DisplayBackend {
public:
    explicit Win32Backend(const WindowOptions& options);
};

}  // namespace nascora
