// SPDX-License-Identifier: MIT
#include "backends/sdl/window/keys_for_screen_reader.h"

namespace nascora {

std::vector<bool> KeysForScreenReader::reaching(const std::vector<WindowEventKind>& events,
                                                const Taker& taken) {
    std::vector<KeyStroke> strokes;
    for (const WindowEventKind& event : events)
        if (event.kind == WindowEventKind::keyboard_key) strokes.push_back(event.stroke);
    std::vector<bool> took = strokes.empty() ? std::vector<bool>{} : taken(strokes);
    took.resize(strokes.size(), false);
    std::vector<bool> reach(events.size(), true);
    size_t stroke = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind == WindowEventKind::keyboard_key)
            dropping_ = took[stroke++];
        else if (events[i].kind == WindowEventKind::key_or_text)
            reach[i] = !dropping_;
    }
    return reach;
}

}  // namespace nascora
