// SPDX-License-Identifier: MIT
// Whether anyone on the accessibility bus listens to keys (a screen reader
// does): the registry's own count, asked once the bridge is up and again
// whenever the registry says a key listener came or went (heard from
// before the bridge starts, since the bridge's own handler of those
// signals keeps them from any handler added after it). Only then is a key worth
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
    // Before the bridge starts: listens for the registry's word; false (and
    // why) when it cannot.
    bool listen(std::string& why);
    // Once the bridge is up: asks the count.
    void start() { ask(); }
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
