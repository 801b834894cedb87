// SPDX-License-Identifier: MIT
// The window backend: an SDL2 window showing the visible page at the 4:3
// shape of the monitor the picture was made for, SDL key events turned into
// PC key codes, and the speaker tone through SDL audio. The program runs on
// a thread of its own; the thread that calls run() owns SDL.
#pragma once

#include "backends/desktop/display_backend.h"
#include "backends/desktop/window_options.h"

namespace nascora {

class SdlBackend : public DisplayBackend {
public:
    explicit SdlBackend(const WindowOptions& options = {});
};

}  // namespace nascora
