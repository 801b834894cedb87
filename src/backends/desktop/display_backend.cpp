// SPDX-License-Identifier: MIT
#include "backends/desktop/display_backend.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/platform.h"

namespace nascora {

DisplayBackend::DisplayBackend(std::unique_ptr<Display> display)
    : display_(std::move(display)), shown_(std::make_unique<Page>()) {
    link_.wake_display = [this] { display_->wake(); };
}

DisplayBackend::~DisplayBackend() = default;

int DisplayBackend::run(const std::function<void()>& entry) {
    int code = 0;
    std::thread program([&] {
        code = run_program(*this, entry);
        link_.program_ended();
    });
    serve();
    program.join();
    // A window that could show nothing ends the program as one that could
    // not be opened: -1 with the old library's line, whatever the program
    // ended with meanwhile.
    if (!no_window_) return code;
    std::fputs(kNotInitializedMessage, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return 255;
}

// The display hears what the screen says when the program waits for a key
// (its title, its voice); pictures on the way cost the program nothing.
bool DisplayBackend::wait(int ms) {
    if (ms >= 0) return link_.wait(ms);
    bool changed = false;
    if (texts_unread_) {
        texts_unread_ = false;
        ScreenReading reading = read_screen();
        changed = reading.screen != read_.screen || reading.lines != read_.lines;
        if (changed) read_ = std::move(reading);
    }
    display_->program_waits(changed ? &read_ : nullptr, link_.keys_waiting());
    bool open = link_.wait(ms);
    display_->program_woke();
    return open;
}

uint64_t DisplayBackend::ticks() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void DisplayBackend::serve() {
    for (;;) {
        DisplayLink::Request request = link_.wait_for_request();
        if (request == DisplayLink::Request::end) return;
        if (request == DisplayLink::Request::close) {
            link_.answer_close();  // nothing is open
            continue;
        }
        std::string why;
        bool opened = display_->open(why);
        link_.answer_open(opened, why);
        if (!opened) continue;
        if (display_->finish_opening(why)) {
            request = serve_window();
        } else {
            // Too late for initgraph to fail: the program is stopped as when
            // the window is closed.
            std::fprintf(stderr, "nascora: %s\n", why.c_str());
            no_window_ = true;
            link_.window_closed();
            request = link_.wait_for_request();
        }
        display_->close();
        if (request == DisplayLink::Request::end) return;
        link_.answer_close();
    }
}

DisplayLink::Request DisplayBackend::serve_window() {
    Palette palette;
    for (;;) {
        if (link_.take_picture(*shown_, palette)) display_->show(*shown_, palette);
        DisplayLink::Request request = link_.request();
        if (request == DisplayLink::Request::close || request == DisplayLink::Request::end)
            return request;
        display_->pump(link_);
    }
}

}  // namespace nascora
