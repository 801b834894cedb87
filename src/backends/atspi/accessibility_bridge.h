// SPDX-License-Identifier: MIT
// The window's widgets on the desktop's accessibility bus (AT-SPI), where a
// screen reader reads them in the user's own voice and braille: ATK and its
// bridge, loaded when the window opens, serve them from a thread of their
// own with its own GLib main loop. The program's and the window's threads
// only leave word under a lock and never wait for the bus.
//
// Where the libraries or the bus are missing, the window goes on without:
// nothing is said on the bus, and with --verbose a line says why.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backends/atspi/key_stroke.h"
#include "backends/screen_text/screen_reading.h"

namespace nascora {

class AccessibilityBridge {
public:
    // What it is told before it starts is kept for it.
    explicit AccessibilityBridge(bool verbose);
    AccessibilityBridge(const AccessibilityBridge&) = delete;
    AccessibilityBridge& operator=(const AccessibilityBridge&) = delete;
    ~AccessibilityBridge() { close(); }

    // Starts the bridge's thread, once.
    void start();
    // Leaves the bus, waiting a moment at most.
    void close();

    // From the program's thread: the screen it waits on.
    void screen_now(const ScreenReading& reading);
    // From the window's thread: its title, and whether it has the focus.
    void retitled(const std::string& title);
    void window_focused(bool focused);

    // From the window's thread: whether a screen reader listens to keys.
    // Without one the window's keys never wait for the bus.
    bool keys_listened() const;
    // From the window's thread: shows `keys` in order to the screen
    // reader, after those asked of before, as a toolkit does before its
    // program sees them. A key not shown within `bound` is the program's,
    // and is not shown.
    void ask_about_keys(const std::vector<KeyStroke>& keys, std::chrono::milliseconds bound);
    // From the window's thread: whether the screen reader took each of the
    // keys asked of, from the first not answered here before, as far as
    // known; with `wait`, waits for the first one's verdict (its bound at
    // most). Once the first is past its bound, every key asked of so far
    // is the program's.
    std::vector<bool> keys_answered(bool wait);
    // When the first key still to be answered is past its bound; none
    // when none is.
    std::optional<std::chrono::steady_clock::time_point> keys_due() const;
    // Called on the bridge's thread whenever a key's verdict comes while
    // the window is not waiting for it; never once the bridge is closed.
    void when_key_answered(std::function<void()> call);

    struct Shared;

private:
    void tell();

    bool verbose_;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    bool started_ = false;
};

}  // namespace nascora
