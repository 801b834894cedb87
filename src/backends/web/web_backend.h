// SPDX-License-Identifier: MIT
// The web backend: the visible page drawn on a canvas at the 4:3 shape of
// the monitor the picture was made for, its texts handed to the page for a
// screen reader, browser key events turned into PC key codes, the speaker
// tone through WebAudio. Waits give the browser its thread back until a key
// or a timer wakes the program (asyncify).
#pragma once

#include <deque>
#include <vector>

#include "backends/screen_text/screen_reading.h"
#include "backends/web/page_announcement.h"
#include "backends/web/web_keymap.h"
#include "platform/backend.h"

namespace nascora {

class WebBackend : public Backend {
public:
    WebBackend();
    ~WebBackend() override;

    bool open(std::string& why) override;
    void close() override;
    void present(const Page& page, const Palette& palette) override;
    bool collect(KeyRing& ring) override;
    bool wait(int ms) override;
    void tone(int hz) override;
    uint64_t ticks() override;

    // The program ended with `code`: the page says so and waits for a key
    // to start it again.
    void ended(int code);

    // A keydown event from the page: queues the program's key and wakes a
    // waiting program.
    WebKeyResult::Action key_down(const WebKeyEvent& event);

    // The page asks once the keys have stopped: it is told what they changed
    // on the screen since it last asked, or nothing.
    void speak();

private:
    static uint64_t now();
    void hand_over_texts();

    std::deque<pc_keys::Key> typed_;
    std::vector<uint32_t> pixels_;
    Page shown_;  // what the canvas shows
    Palette shown_palette_{};
    bool have_shown_ = false;
    ScreenReading read_;         // the texts of the page shown
    ScreenReading said_;         // the texts when the page last spoke
    PageToldOnce told_;          // the hints said once a load
    bool texts_unread_ = false;  // a picture shown since the texts were read
    bool open_ = false;
    uint64_t last_ticks_ = 0;
    int tone_hz_ = 0;
    bool tone_start_unread_ = false;
};

}  // namespace nascora
