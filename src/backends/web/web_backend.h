// The web backend: the visible page drawn on a canvas at the 4:3 shape of
// the monitor the picture was made for, browser key events turned into PC
// key codes, the speaker tone through WebAudio. Waits give the browser its
// thread back until a key or a timer wakes the program (asyncify).
#pragma once

#include <deque>
#include <vector>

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

private:
    static uint64_t now();

    std::deque<pc_keys::Key> typed_;
    std::vector<uint32_t> pixels_;
    Page shown_;  // what the canvas shows
    Palette shown_palette_{};
    bool have_shown_ = false;
    bool open_ = false;
    uint64_t last_ticks_ = 0;
    int tone_hz_ = 0;
    bool tone_start_unread_ = false;
};

}  // namespace nascora
