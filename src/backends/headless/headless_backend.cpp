// SPDX-License-Identifier: MIT
#include "backends/headless/headless_backend.h"

#include "platform/platform.h"

namespace nascora {

HeadlessBackend::HeadlessBackend(KeyScript script) : script_(std::move(script)) {}

bool HeadlessBackend::open(std::string& /*why*/) {
    stage_group();
    return true;
}

void HeadlessBackend::close() {
    tone(0);
}

void HeadlessBackend::present(const Page& page, const Palette& /*palette*/) {
    shown_ = &page;
}

// An empty group has no key for the program to take, so the group after it
// is typed along with it.
void HeadlessBackend::stage_group() {
    while (next_ < script_.size() && script_[next_].group) {
        const std::vector<pc_keys::Key>& keys = script_[next_++].keys;
        stage(keys);
        if (!keys.empty()) break;
    }
}

void HeadlessBackend::stage(const std::vector<pc_keys::Key>& keys) {
    staged_.insert(staged_.end(), keys.begin(), keys.end());
    have_staged_ = true;
}

bool HeadlessBackend::collect(KeyRing& ring) {
    if (!have_staged_) return true;
    for (pc_keys::Key key : staged_) ring.push(key.code, key.scan);
    staged_.clear();
    have_staged_ = false;
    stage_group();
    return true;
}

bool HeadlessBackend::wait(int ms) {
    if (ms >= 0) {
        clock_ms_ += ms;
        return true;
    }
    int64_t number = waits_++;
    if (on_wait && shown_) on_wait(number, *shown_);
    if (next_ >= script_.size() && !(on_script_end && on_script_end() && next_ < script_.size())) {
        out_of_keys_ = true;
        throw ProgramExit{kOutOfKeysCode};
    }
    // A repeat is typed out one key at a time, as the program asks.
    const ScriptItem& item = script_[next_];
    stage(item.keys);
    if (++typed_of_item_ >= item.times) {
        ++next_;
        typed_of_item_ = 0;
    }
    return true;
}

void HeadlessBackend::tone(int hz) {
    if (hz == tone_hz_) return;
    if (tone_hz_ > 0 && on_beep) on_beep(tone_hz_, static_cast<int>(clock_ms_ - tone_start_));
    tone_hz_ = hz;
    tone_start_ = clock_ms_;
}

}  // namespace nascora
