// SPDX-License-Identifier: MIT
// A backend without a window, for tests, pictures and benchmarks: keys come
// from a script, time is a virtual clock that only delay() moves, and every
// wait for a key and every tone is reported to the caller.
//
// A single key of the script arrives when the program next waits for a key.
// A group arrives all at once right after the program has taken the key
// before it (a group at the start: as the program starts), so a flush before
// the next wait drops it and a wait without a flush reads it at once.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "backends/headless/key_script.h"
#include "platform/backend.h"

namespace nascora {

// The exit code of a run whose script ran out.
constexpr int kOutOfKeysCode = 3;

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(KeyScript script = {});

    // Called at every wait for a key with its number (0, 1, ...) and the
    // visible page, before the next key of the script is typed.
    std::function<void(int64_t wait, const Page& page)> on_wait;
    // Called when a tone ends, with its pitch and length on the virtual clock.
    std::function<void(int hz, int ms)> on_beep;
    // Called instead of running out when the script is used up; it may add
    // keys with type_later and return true to go on.
    std::function<bool()> on_script_end;

    // Adds keys to the end of the script.
    void type_later(const ScriptItem& item) { script_.push_back(item); }

    bool out_of_keys() const { return out_of_keys_; }

    bool open(std::string& why) override;
    void close() override;
    void present(const Page& page, const Palette& palette) override;
    bool collect(KeyRing& ring) override;
    bool wait(int ms) override;
    void tone(int hz) override;
    uint64_t ticks() override { return clock_ms_; }

private:
    // Stages the next item when it is a group, to be typed at the next collect.
    void stage_group();
    // Keys to be typed at the next collect.
    void stage(const std::vector<pc_keys::Key>& keys);

    KeyScript script_;
    size_t next_ = 0;
    std::vector<pc_keys::Key> staged_;
    bool have_staged_ = false;
    bool out_of_keys_ = false;
    uint32_t typed_of_item_ = 0;  // how often the item at next_ has been typed
    int64_t waits_ = 0;
    const Page* shown_ = nullptr;
    uint64_t clock_ms_ = 0;
    int tone_hz_ = 0;
    uint64_t tone_start_ = 0;
};

}  // namespace nascora
