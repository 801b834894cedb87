// SPDX-License-Identifier: MIT
#include "backends/desktop/speech/screen_reader_setting.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "backends/desktop/speech/accessibility_bus.h"
#include "backends/desktop/speech/gnome_setting.h"

namespace nascora {

bool desktop_screen_reader_on(int limit_ms) {
    // The looks run on a thread of their own, left behind where a bus
    // never answers (libdbus's own greeting waits far longer than the
    // limit): the caller waits the limit at most.
    struct Answer {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<bool> on;
        bool ended = false;
    };
    auto answer = std::make_shared<Answer>();
    std::thread look([answer, limit_ms] {
        std::optional<bool> on = accessibility_bus_says(limit_ms);
        if (!on) on = gnome_setting_says(limit_ms);
        std::lock_guard lock(answer->mutex);
        answer->on = on;
        answer->ended = true;
        answer->done.notify_all();
    });
    std::unique_lock lock(answer->mutex);
    bool ended = answer->done.wait_for(lock, std::chrono::milliseconds(2 * limit_ms),
                                       [&] { return answer->ended; });
    lock.unlock();
    if (ended)
        look.join();
    else
        look.detach();
    return ended && answer->on.value_or(false);
}

}  // namespace nascora
