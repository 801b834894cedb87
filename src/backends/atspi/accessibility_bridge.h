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
    // reader, as a toolkit does before its program sees them, and says
    // which it took for itself. Waits `bound` at most: a key not shown by
    // then is the program's, and is not shown.
    std::vector<bool> keys_taken(const std::vector<KeyStroke>& keys,
                                 std::chrono::milliseconds bound);

    struct Shared;

private:
    void tell();

    bool verbose_;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    bool started_ = false;
};

}  // namespace nascora
