// SPDX-License-Identifier: MIT
#include "backends/atspi/atk_key_listeners.h"

#include <map>

namespace nascora {

namespace {

// Keeps the key listeners added through ATK's utility class and offers them each key.
// keep_key_listeners() puts add() and remove() into that class, both work on one map ordered by
// id, and key_taken() fills an ATK event from the key and calls the listeners in that order.
struct Listener {
    AtkKeySnoopFunc call;
    gpointer data;
};

std::map<guint, Listener>& listeners() {
    static auto& kept = *new std::map<guint, Listener>;
    return kept;
}

guint add(AtkKeySnoopFunc call, gpointer data) {
    static guint last = 0;
    listeners()[++last] = {call, data};
    return last;
}

void remove(guint id) {
    listeners().erase(id);
}

}  // namespace

void keep_key_listeners(AtkUtilClass* util) {
    util->add_key_event_listener = add;
    util->remove_key_event_listener = remove;
}

bool key_taken(const KeyStroke& key) {
    AtkKeyEventStruct event{};
    event.type = key.press ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
    event.state = key.state;
    event.keyval = key.keysym;
    event.length = static_cast<gint>(key.text.size());
    // Points into the key's own text, so the event holds good only during this call.
    event.string = const_cast<gchar*>(key.text.c_str());
    event.keycode = key.keycode;
    event.timestamp = key.time_ms;
    // A listener may remove itself (the bridge leaving) while called.
    std::map<guint, Listener> now = listeners();
    bool taken = false;
    // The loop goes on after a listener took the key, so the later ones see it too.
    for (const auto& [id, listener] : now)
        if (listener.call(&event, listener.data)) taken = true;
    return taken;
}

}  // namespace nascora
