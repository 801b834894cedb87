// SPDX-License-Identifier: MIT
// PrtSc in the window: the picture as the window shows it goes into a new
// PNG file in the user's pictures folder (or the current folder), and the
// window's title says for two seconds where it went (in full screen, where
// the title is hidden, the window shows the same words over the picture).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/page.h"

namespace nascora {

class PrintScreen {
public:
    // Saves `page` at the 4:3 size the window `window_id` shows it, and
    // returns the line that says where it went, shown until said_until().
    std::string save(Uint32 window_id, const Page& page, const Palette& palette);
    uint64_t said_until() const { return title_until_; }

    // Puts the title back once its two seconds are over. True when `event`
    // was this one's own timer event, which means nothing else.
    bool handle(const SDL_Event& event);
    // The window's own title, shown now or once the note's time is over.
    void set_title(SDL_Window* window, const std::string& title);

private:
    static Uint32 restore_title_later(Uint32 interval, void* event_type);

    Uint32 event_type_ = static_cast<Uint32>(-1);
    Uint32 window_id_ = 0;
    uint64_t title_until_ = 0;  // SDL ticks
    std::string title_ = "Nascora";
};

}  // namespace nascora
