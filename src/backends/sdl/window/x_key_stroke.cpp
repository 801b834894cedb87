// SPDX-License-Identifier: MIT
#include "backends/sdl/window/x_key_stroke.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace nascora {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Turns an SDL event into the kind that KeysForScreenReader queues. The X server's key event
// becomes a keyboard_key with its stroke filled in here, while SDL's own key and text events
// become key_or_text, which share the fate of the keyboard key before them.
KeyStroke stroke_of(XKeyEvent key) {
    KeyStroke stroke;
    stroke.press = key.type == KeyPress;
    stroke.state = key.state;
    stroke.keycode = static_cast<uint16_t>(key.keycode);
    stroke.time_ms = static_cast<uint32_t>(key.time);
    char typed[16] = {};
    KeySym keysym = NoSymbol;
    // XLookupString does not terminate what it writes; the zeroed array and the byte held back do.
    // With nothing typed, typed[0] stays 0.
    int length = XLookupString(&key, typed, sizeof typed - 1, &keysym, nullptr);
    stroke.keysym = static_cast<uint32_t>(keysym);
    // A printable character, or one typed with Ctrl, is its own text; any
    // other key goes by its keysym's name.
    unsigned char first = static_cast<unsigned char>(typed[0]);
    // "a" is its own text, while Space and Return fail the test and go by name. Ctrl+A gives the
    // control character 1 as its text.
    if (length > 0 && ((key.state & ControlMask) || (first > ' ' && first != 0x7f))) {
        stroke.text.assign(typed, static_cast<size_t>(length));
    } else if (const char* name = XKeysymToString(keysym)) {
        // A keysym without a name leaves the text empty.
        stroke.text = name;
    }
    return stroke;
}
#endif

}  // namespace

WindowEventKind window_event_kind(const SDL_Event& event) {
    WindowEventKind kind;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
            kind.kind = WindowEventKind::key_or_text;
            return kind;
#if defined(SDL_VIDEO_DRIVER_X11)
        case SDL_SYSWMEVENT: {
            const SDL_SysWMmsg* message = event.syswm.msg;
            // `kind` is still `other` here, so such an event needs no verdict.
            if (!message || message->subsystem != SDL_SYSWM_X11) return kind;
            const XEvent& x = message->msg.x11.event;
            if (x.type != KeyPress && x.type != KeyRelease) return kind;
            kind.kind = WindowEventKind::keyboard_key;
            kind.stroke = stroke_of(x.xkey);
            return kind;
        }
#endif
        default:
            return kind;
    }
}

}  // namespace nascora
