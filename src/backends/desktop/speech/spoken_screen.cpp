// SPDX-License-Identifier: MIT
#include "backends/desktop/speech/spoken_screen.h"

namespace nascora {

void SpokenScreen::program_waits(const ScreenReading* reading, bool keys_behind) {
    if (reading) now_ = *reading;
    waiting_ = !keys_behind;
}

void SpokenScreen::key_down(int key, Clock::time_point now) {
    held_.insert(key);
    last_key_ = now;
    unsaid_ = true;
}

void SpokenScreen::key_up(int key) {
    held_.erase(key);
}

bool SpokenScreen::settled(Clock::time_point now) const {
    // last_key_ moves on key down only: a key pressed at 0 ms and released at 40 can settle at
    // 150, one released at 400 at once.
    return waiting_ && unsaid_ && held_.empty() && now >= last_key_ + kSettle;
}

std::optional<SpokenScreen::Clock::time_point> SpokenScreen::due() const {
    if (!waiting_ || !unsaid_ || !held_.empty()) return std::nullopt;
    return last_key_ + kSettle;
}

std::string SpokenScreen::take(Clock::time_point now) {
    if (!settled(now)) return "";
    // Cleared even where the text comes out empty: due() then gives nothing, and the voice's loop
    // sleeps instead of waking for a time already past.
    unsaid_ = false;
    std::string text = announcement(said_, now_);
    // The window has no widget to read the instruction from: its text
    // follows the brief.
    std::string instruction = instruction_text(said_, now_);
    if (!instruction.empty()) (text += text.empty() ? "" : ". ") += instruction;
    // Only after both texts are made, since each compares said_ with now_.
    said_ = now_;
    return text;
}

}  // namespace nascora
