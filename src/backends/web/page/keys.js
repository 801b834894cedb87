// SPDX-License-Identifier: MIT
// Keys: every key the page gives the program goes through `press`, which
// asks the C++ half's key table what the key is. The keyboard's keydowns
// come here; so may any other part of the page that makes keys of its own.
var NascoraKeys = (function () {
    'use strict';

    // The room the C++ half keeps for each of a key event's strings.
    var KEY_TEXT_SIZE = 32;
    var encoder = new TextEncoder();
    // Called with each key the program takes, after it has been queued.
    var taken = null;
    // Asked first about each keydown: true when the page has used it.
    var intercepted = null;

    // As UTF-8 and ending in a zero byte; a longer string is cut short and
    // then names no key.
    function writeText(at, text) {
        var written = encoder.encodeInto(text, HEAPU8.subarray(at, at + KEY_TEXT_SIZE - 1)).written;
        HEAPU8[at + written] = 0;
    }

    // Modifier bits as the key table reads them.
    var CTRL = 1, ALT = 2, META = 4, ALT_GRAPH = 8;

    function modifiers(event) {
        var altGraph = event.getModifierState && event.getModifierState('AltGraph');
        return (event.ctrlKey ? CTRL : 0) | (event.altKey ? ALT : 0) | (event.metaKey ? META : 0) |
               (altGraph ? ALT_GRAPH : 0);
    }

    // What a key is: 0 the browser's, 1 the program's (queued), 2 full
    // screen. `key` and `code` as in a KeyboardEvent, `at` when it was
    // pressed (performance.now()'s clock; now by default).
    function press(key, code, mods, at) {
        NascoraSpeaker.wake();
        var text = Module._nascora_key_text();
        writeText(text, key);
        writeText(text + KEY_TEXT_SIZE, code);
        var action = Module._nascora_key_down(mods || 0);
        if (action === 1 && taken) taken(at === undefined ? performance.now() : at);
        return action;
    }

    function keyDown(event) {
        if (intercepted && intercepted(event)) {
            event.preventDefault();
            return;
        }
        var action = press(event.key, event.code, modifiers(event), event.timeStamp);
        if (action === 0) return;
        event.preventDefault();
        if (action === 2 && !event.repeat) NascoraPicture.toggleFullScreen();
    }

    return {
        setUp: function (onTaken) {
            taken = onTaken;
            window.addEventListener('keydown', keyDown, true);
        },
        press: press,
        intercept: function (take) { intercepted = take; },
    };
})();
