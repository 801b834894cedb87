// SPDX-License-Identifier: MIT
#include "backends/sdl/window/keys_for_screen_reader.h"

namespace nascora {

// Queues the kinds of the window's events until the screen reader's verdicts settle which go on to
// the program. hold() gives out the strokes to show, and decided() takes one verdict for each
// keyboard_key, in that same order.
std::vector<KeyStroke> KeysForScreenReader::hold(const std::vector<WindowEventKind>& events) {
    std::vector<KeyStroke> strokes;
    for (const WindowEventKind& event : events) {
        held_.push_back(event.kind);
        if (event.kind == WindowEventKind::keyboard_key) strokes.push_back(event.stroke);
    }
    return strokes;
}

std::vector<bool> KeysForScreenReader::decided(const std::vector<bool>& verdicts) {
    std::vector<bool> reach;
    size_t verdict = 0;
    while (!held_.empty()) {
        auto kind = held_.front();
        if (kind == WindowEventKind::keyboard_key) {
            // With key, text, key, text held and the one verdict true, the result is {true,
            // false}; the second key and its text stay.
            if (verdict == verdicts.size()) break;
            dropping_ = verdicts[verdict++];
        }
        reach.push_back(kind != WindowEventKind::key_or_text || !dropping_);
        held_.pop_front();
    }
    return reach;
}

}  // namespace nascora
