// SPDX-License-Identifier: MIT
// The X server's key events that SDL hands over (see x_window_resized.h),
// as a toolkit shows them to a screen reader: the keysym, its name or the
// character typed, the hardware's code and the modifiers.
#pragma once

#include <SDL.h>

#include "backends/sdl/window/keys_for_screen_reader.h"

namespace nascora {

WindowEventKind window_event_kind(const SDL_Event& event);

}  // namespace nascora
