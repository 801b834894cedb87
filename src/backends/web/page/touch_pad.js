// SPDX-License-Identifier: MIT
// The touch pad: the keys the screens use, as buttons beside the picture.
// A press gives the program its key through NascoraKeys.press, as a keydown
// does; a held key repeats at a PC keyboard's fastest typematic rate. The
// pad shows when the page is used by touch and hides at a physical key.
var NascoraTouchPad = (function () {
    'use strict';

    var rules = NascoraRules;
    var pad = null;
    // The key held down: its button, the pointer holding it, when it was
    // pressed and how many repeats it has given.
    var held = null;

    function send(button, at) {
        var key = button.getAttribute('data-key');
        NascoraKeys.press(key, key, 0, at);
    }

    // Each repeat is timed from the press, so late timers do not add up.
    // One timer at most is pending, and a release leaves it be: it finds
    // no key held, or a later press not yet due, and then goes or waits
    // again. Taps in a row thus set one timer each half second, not one
    // each and a clearing each.
    var timer = null;

    function due() {
        return held.since + rules.REPEAT_DELAY + held.repeats * rules.REPEAT_INTERVAL;
    }

    function wakeAt(at) {
        if (timer === null) timer = setTimeout(repeat, Math.max(0, at - performance.now()));
    }

    function repeat() {
        timer = null;
        if (!held) return;
        if (performance.now() >= due()) {
            send(held.button);
            held.repeats++;
        }
        wakeAt(due());
    }

    function release() {
        if (!held) return;
        held.button.classList.remove('pressed');
        held = null;
    }

    // A short tick under the thumb, unless the system asks for less motion.
    var still = window.matchMedia('(prefers-reduced-motion: reduce)');
    function tick() {
        if (navigator.vibrate && !still.matches) navigator.vibrate(10);
    }

    // The key goes to the program first; its pressed look and its repeats
    // follow.
    function hold(button, event) {
        release();
        tick();
        var since = performance.now();
        send(button, event.timeStamp);
        held = {button: button, pointer: event.pointerId, since: since, repeats: 0};
        wakeAt(due());
        button.classList.add('pressed');
    }

    function show() {
        if (!pad.hidden && document.documentElement.classList.contains('touch')) return;
        pad.hidden = false;
        document.documentElement.classList.add('touch');
    }

    function hide() {
        if (pad.hidden) return;
        release();
        pad.hidden = true;
        document.documentElement.classList.remove('touch');
    }

    function setUpKey(button) {
        button.addEventListener('pointerdown', function (event) {
            // No focus, no click and no text selection follow.
            event.preventDefault();
            hold(button, event);
            if (button.setPointerCapture) button.setPointerCapture(event.pointerId);
        });
        var up = function (event) {
            if (held && held.button === button && held.pointer === event.pointerId) release();
        };
        button.addEventListener('pointerup', up);
        button.addEventListener('pointercancel', up);
        button.addEventListener('lostpointercapture', up);
        // A screen reader's activation comes as a click alone.
        button.addEventListener('click', function (event) {
            if (event.detail === 0) send(button, event.timeStamp);
        });
    }

    return {
        setUp: function () {
            // The keys' size and place are the page's style's: each key at
            // least 48 CSS px (a thumb's size), 8 px apart.
            pad = document.getElementById('pad');
            Array.prototype.forEach.call(pad.querySelectorAll('button[data-key]'), setUpKey);
            var full = document.getElementById('pad-full-screen');
            if (NascoraPicture.canFullScreen()) {
                full.addEventListener('click', NascoraPicture.toggleFullScreen);
            } else {
                full.hidden = true;
            }
            // A long press opens no menu.
            pad.addEventListener('contextmenu', function (event) { event.preventDefault(); });
            if (window.matchMedia('(pointer: coarse)').matches) show();
            window.addEventListener('touchstart', show, {capture: true, passive: true});
            window.addEventListener('pointerdown', function (event) {
                if (event.pointerType === 'touch') show();
            }, true);
            // A touch's end lets sound start, as a key does.
            window.addEventListener('touchend', NascoraSpeaker.wake, {capture: true, passive: true});
            window.addEventListener('keydown', function (event) {
                if (event.isTrusted) hide();
            }, true);
        },
        shown: function () {
            return pad !== null && !pad.hidden && document.documentElement.classList.contains('touch');
        },
    };
})();
