// SPDX-License-Identifier: MIT
// Whether anyone on the accessibility bus listens to keys (a screen reader
// does): the registry's own count, asked once the bridge is up and again
// whenever it says a key listener came or went. Only then is a key worth
// showing on the bus before the program gets it.
//
// On the bridge's thread, over the bridge's own connection (libdbus and
// libatspi, loaded by the bridge already, found by dlopen).
#pragma once

#include <atomic>
#include <string>

namespace nascora {

class BusKeyListeners {
public:
    // Starts watching; false (and why) when it cannot.
    bool watch(std::string& why);
    // From any thread.
    bool listening() const { return count_.load() > 0; }

    // Internal: the registry's answer.
    void counted(int listeners) { count_.store(listeners); }
    void ask();

private:
    std::atomic<int> count_{0};
    void* connection_ = nullptr;
};

}  // namespace nascora
