// SPDX-License-Identifier: MIT
#include "backends/desktop/speech/screen_reader_watch.h"

#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "backends/desktop/speech/screen_reader_setting.h"

namespace nascora {

namespace {

using Clock = std::chrono::steady_clock;

// Each look's own limit, as in desktop_screen_reader_on.
constexpr int kLookLimitMs = 500;

}  // namespace

// The mutex guards every field. A look is pending while `asked` is above `answered`; as no new one
// is asked for meanwhile, they differ by one at most.
struct ScreenReaderWatch::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    unsigned long asked = 0;     // looks asked for
    unsigned long answered = 0;  // the ask the last answer was for
    bool looking = false;
    Clock::time_point look_began{};
    bool on = false;
    bool stopping = false;
};

ScreenReaderWatch::ScreenReaderWatch() : shared_(std::make_shared<Shared>()) {
    // The thread holds its own shared_ptr and never touches `this`, so it can outlive the watch.
    looker_ = std::thread([shared = shared_] {
        std::unique_lock lock(shared->mutex);
        for (;;) {
            shared->changed.wait(
                lock, [&] { return shared->stopping || shared->asked > shared->answered; });
            if (shared->stopping) return;
            unsigned long ask = shared->asked;
            shared->looking = true;
            shared->look_began = Clock::now();
            // The lock is released during the look, so that on() can time out and the destructor
            // can run while a bus hangs.
            lock.unlock();
            bool on = screen_reader_look(kLookLimitMs, getuid());
            lock.lock();
            shared->looking = false;
            shared->on = on;
            shared->answered = ask;
            shared->changed.notify_all();
        }
    });
}

ScreenReaderWatch::~ScreenReaderWatch() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->changed.notify_all();
        // When no look is going, the thread holds no slow work: it wakes, sees `stopping` and
        // returns, so the join is short.
        if (shared_->looking) {
            // A look that hangs on a bus: left behind, with what it shares.
            looker_.detach();
            return;
        }
    }
    looker_.join();
}

void ScreenReaderWatch::look_soon() {
    std::lock_guard lock(shared_->mutex);
    if (shared_->asked > shared_->answered) return;
    ++shared_->asked;
    shared_->changed.notify_all();
}

bool ScreenReaderWatch::on(std::chrono::milliseconds limit) {
    std::unique_lock lock(shared_->mutex);
    bool pending = shared_->asked > shared_->answered;
    // An answer is handed out without waiting once only. After look 1 is returned `seen_` is 1, so
    // the next call asks for look 2 and waits.
    if (!pending && shared_->answered > seen_) {
        seen_ = shared_->answered;
        return shared_->on;
    }
    if (!pending) {
        ++shared_->asked;
        shared_->changed.notify_all();
    }
    unsigned long wanted = shared_->asked;
    auto now = Clock::now();
    if (!(shared_->looking && now - shared_->look_began > limit))
        shared_->changed.wait_until(lock, now + limit, [&] { return shared_->answered >= wanted; });
    // After a timeout this is still the older number, say 1, so when look 2 ends late the next
    // call returns its answer at once.
    seen_ = shared_->answered;
    return shared_->on;
}

}  // namespace nascora
