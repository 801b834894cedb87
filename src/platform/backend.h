// SPDX-License-Identifier: MIT
// The seam between the portable program and a machine: a backend shows a
// page, hands over typed keys, sounds a tone and waits. Everything else,
// drawing and keyboard ring included, happens above it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/keyboard.h"
#include "platform/page.h"

namespace nascora {

class Backend {
public:
    virtual ~Backend() = default;

    // Opens the window (or nothing, headless). On failure returns false with
    // the reason in `why`; graphics then stay not installed.
    virtual bool open(std::string& why) = 0;
    virtual void close() = 0;

    // Shows a page; called when the program waits or changes the visible
    // page, never after each drawing call. Returns without waiting for the
    // picture to be on the screen.
    virtual void present(const Page& page, const Palette& palette) = 0;

    // Moves the keys the backend hands over now into the ring, without
    // blocking; a full ring drops them. A backend whose display may see keys
    // bunched (typed apart, read together) hands them over one wait for a
    // key at a time, as they were typed. Returns false when the user closed
    // the window.
    virtual bool collect(KeyRing& ring) = 0;

    // Blocks until a key or an event arrives or `ms` milliseconds have passed
    // (ms < 0: until a key). Returns false when the user closed the window.
    virtual bool wait(int ms) = 0;

    // The speaker: a tone of `hz`, or silence for 0.
    virtual void tone(int hz) = 0;

    // Milliseconds on the backend's clock.
    virtual uint64_t ticks() = 0;
};

}  // namespace nascora
