// SPDX-License-Identifier: MIT
// A backend whose window runs apart from the program: the program runs on a
// thread of its own, the calling thread owns the window. Showing a picture
// hands over a copy and returns at once; the window shows the newest one it
// was given, skipping any it had no time for.
#pragma once

#include <functional>
#include <memory>

#include "backends/desktop/display.h"
#include "backends/desktop/display_link.h"
#include "platform/backend.h"

namespace nascora {

class DisplayBackend : public Backend {
public:
    explicit DisplayBackend(std::unique_ptr<Display> display);
    ~DisplayBackend() override;

    // Runs `entry` on a thread of its own (as run_program does), serves the
    // window on this thread meanwhile, and returns the program's exit code,
    // or 255 when the window opened but could show no picture.
    int run(const std::function<void()>& entry);

    bool open(std::string& why) override { return link_.open(why); }
    void close() override { link_.close(); }
    void present(const Page& page, const Palette& palette) override {
        link_.hand_over(page, palette);
        texts_unread_ = true;
    }
    bool collect(KeyRing& ring) override { return link_.collect(ring); }
    bool wait(int ms) override;
    void tone(int hz) override { display_->tone(hz); }
    uint64_t ticks() override;

private:
    // The window's side, until the program has ended.
    void serve();
    // Shows pictures and handles events while the window is open; returns
    // the request that ends it (close or end).
    DisplayLink::Request serve_window();

    std::unique_ptr<Display> display_;
    DisplayLink link_;
    std::unique_ptr<Page> shown_;
    bool no_window_ = false;
    // The screen's texts as last read, on the program's thread: read only
    // when the program waits for a key after a new picture.
    ScreenReading read_;
    bool texts_unread_ = false;
};

}  // namespace nascora
