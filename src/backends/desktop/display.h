// SPDX-License-Identifier: MIT
// The window seen from the thread that owns it: it opens and closes, shows
// pictures (which may take long), and waits for the window system's events,
// handing the keys and the closing it hears to the link. The speaker is
// driven from the program's thread.
#pragma once

#include <string>

#include "backends/desktop/display_link.h"
#include "backends/screen_text/screen_reading.h"
#include "platform/page.h"

namespace nascora {

class Display {
public:
    virtual ~Display() = default;

    // Opening comes in two parts: open() answers the program, which then
    // draws its first picture while finish_opening() does the rest. A
    // failure there closes the window again.
    virtual bool open(std::string& why) = 0;
    virtual bool finish_opening(std::string& /*why*/) { return true; }
    virtual void close() = 0;
    virtual void show(const Page& page, const Palette& palette) = 0;
    // Waits until an event comes or wake() is called, then handles every
    // event there is.
    virtual void pump(DisplayLink& link) = 0;
    // From any thread: makes a pump that waits return; a wake before the
    // pump is not lost. Does nothing while the window is not open.
    virtual void wake() = 0;
    // From the program's thread: a tone of `hz`, or silence for 0.
    virtual void tone(int /*hz*/) {}
    // From the program's thread: it waits for a key, the screen now being
    // `reading` (null when unchanged since it last waited), `keys_behind`
    // when a key is there already, so that the wait returns at once; it
    // took a key.
    virtual void program_waits(const ScreenReading* /*reading*/, bool /*keys_behind*/) {}
    virtual void program_woke() {}
};

}  // namespace nascora
