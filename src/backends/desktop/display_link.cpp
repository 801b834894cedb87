// SPDX-License-Identifier: MIT
#include "backends/desktop/display_link.h"

#include <chrono>

namespace nascora {

namespace {

constexpr size_t kMostHeld = 256;

}  // namespace

bool DisplayLink::notify_locked() {
    display_cv_.notify_all();
    if (display_woken_) return false;
    display_woken_ = true;
    return true;
}

void DisplayLink::wake_if(bool wanted) {
    if (wanted && wake_display) wake_display();
}

void DisplayLink::ask(std::unique_lock<std::mutex>& lock, Request request) {
    request_ = request;
    answered_ = false;
    bool wake = notify_locked();
    lock.unlock();
    wake_if(wake);
    lock.lock();
    program_cv_.wait(lock, [this] { return answered_; });
    released_.clear();
    held_.clear();
}

bool DisplayLink::open(std::string& why) {
    std::unique_lock lock(mutex_);
    // Before asking: a window that fails right after its answer, before
    // this thread wakes, stays closed.
    closed_ = false;
    ask(lock, Request::open);
    if (!opened_) why = why_;
    return opened_;
}

void DisplayLink::close() {
    std::unique_lock lock(mutex_);
    ask(lock, Request::close);
}

void DisplayLink::hand_over(const Page& page, const Palette& palette) {
    std::unique_lock lock(mutex_);
    page_ = page;
    palette_ = palette;
    fresh_ = true;
    bool wake = notify_locked();
    lock.unlock();
    wake_if(wake);
}

bool DisplayLink::collect(KeyRing& ring) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    // A full ring drops the keys that do not fit, as the keyboard interrupt
    // would have.
    for (pc_keys::Key key : released_) ring.push(key.code, key.scan);
    released_.clear();
    if (program_ == Program::woken) program_ = Program::busy;
    return true;
}

bool DisplayLink::wait(int ms) {
    std::unique_lock lock(mutex_);
    if (closed_) return false;
    if (ms >= 0) {
        // Keys held for a program that now sits in a delay count as typed
        // during it: they go into the ring at its next look, where the
        // flush after the delay finds them.
        released_.insert(released_.end(), held_.begin(), held_.end());
        held_.clear();
        program_ = Program::in_delay;
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        program_cv_.wait_until(lock, until, [this] { return closed_; });
        program_ = Program::busy;
        return !closed_;
    }
    if (!released_.empty()) return true;
    if (!held_.empty()) {
        released_.push_back(held_.front());
        held_.pop_front();
        program_ = Program::woken;
        return true;
    }
    program_ = Program::waiting_for_key;
    program_cv_.wait(lock, [this] { return closed_ || !released_.empty(); });
    return !closed_;
}

bool DisplayLink::keys_waiting() {
    std::lock_guard lock(mutex_);
    return !released_.empty() || !held_.empty();
}

void DisplayLink::program_ended() {
    std::unique_lock lock(mutex_);
    ended_ = true;
    bool wake = notify_locked();
    lock.unlock();
    wake_if(wake);
}

DisplayLink::Request DisplayLink::wait_for_request() {
    std::unique_lock lock(mutex_);
    display_cv_.wait(lock, [this] { return ended_ || request_ != Request::none; });
    return ended_ ? Request::end : request_;
}

DisplayLink::Request DisplayLink::request() {
    std::lock_guard lock(mutex_);
    return ended_ ? Request::end : request_;
}

void DisplayLink::answer_open(bool opened, const std::string& why) {
    std::lock_guard lock(mutex_);
    opened_ = opened;
    why_ = why;
    answered_ = true;
    request_ = Request::none;
    program_cv_.notify_all();
}

void DisplayLink::answer_close() {
    std::lock_guard lock(mutex_);
    answered_ = true;
    request_ = Request::none;
    fresh_ = false;
    program_cv_.notify_all();
}

bool DisplayLink::take_picture(Page& page, Palette& palette) {
    std::lock_guard lock(mutex_);
    display_woken_ = false;
    if (!fresh_) return false;
    page = page_;
    palette = palette_;
    fresh_ = false;
    return true;
}

void DisplayLink::keys_typed(const std::vector<pc_keys::Key>& keys) {
    std::lock_guard lock(mutex_);
    for (pc_keys::Key key : keys) {
        if (!held_.empty() || program_ == Program::woken || program_ == Program::busy) {
            // The program takes them as fast as it can, so they are only
            // in transit; a key that comes while it computes waits for its
            // next wait too, since on a loaded machine those microseconds
            // can stretch past the gap between two keys, and its flush
            // would drop the key. The bound is against a window that
            // stopped showing while keys went on coming.
            if (held_.size() < kMostHeld) held_.push_back(key);
            continue;
        }
        released_.push_back(key);
        if (program_ == Program::waiting_for_key) {
            program_ = Program::woken;
            program_cv_.notify_all();
        }
    }
}

void DisplayLink::window_closed() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    program_cv_.notify_all();
}

DisplayLink::Program DisplayLink::program() {
    std::lock_guard lock(mutex_);
    return program_;
}

}  // namespace nascora
