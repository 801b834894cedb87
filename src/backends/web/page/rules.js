// SPDX-License-Identifier: MIT
// The page's rules, in one place: the size of the program's picture, where
// it goes on the screen, and how the touch pad and gestures behave. Every
// other part of the page asks here.
var NascoraRules = (function () {
    'use strict';

    var WIDTH = 640, HEIGHT = 350;

    // The window's rule: the largest 4:3 area that fits, rounded to the
    // nearest pixel and never larger than the screen, centred.
    function letterbox(w, h) {
        if (w <= 0 || h <= 0) return {x: 0, y: 0, w: 0, h: 0};
        var pw = w, ph = h;
        if (w * 3 >= h * 4)
            pw = Math.min(w, Math.floor((h * 4 + 1) / 3));
        else
            ph = Math.min(h, Math.floor((w * 3 + 2) / 4));
        return {x: Math.floor((w - pw) / 2), y: Math.floor((h - ph) / 2), w: pw, h: ph};
    }

    // A held key repeats as a PC keyboard at its fastest typematic rate:
    // first after 500 ms, then 30 times a second.
    var REPEAT_DELAY = 500, REPEAT_INTERVAL = 1000 / 30;

    // Gestures on the picture, in CSS pixels: a touch that ends within TAP
    // of where it began is Enter; one that travels SWIPE along an axis is
    // an arrow that way, and each further STEP of travel one more. On the
    // graph a sideways move of FOLLOW takes the cursor under the finger:
    // more than a tap's own wobble, well short of a swipe.
    var TAP = 10, SWIPE = 24, STEP = 12, FOLLOW = 6;

    return {
        WIDTH: WIDTH, HEIGHT: HEIGHT, letterbox: letterbox,
        REPEAT_DELAY: REPEAT_DELAY, REPEAT_INTERVAL: REPEAT_INTERVAL,
        TAP: TAP, SWIPE: SWIPE, STEP: STEP, FOLLOW: FOLLOW,
    };
})();
