// SPDX-License-Identifier: MIT
// Gestures on the picture, by touch or pen: a tap is Enter; a swipe is one
// arrow key in its direction, and a drag that goes on repeats it, one key
// each step of travel, so a finger scrubs a cursor along; on the graph a
// sideways drag is the follower's (later/follow.js) from its first pixels. The mouse keeps its
// own ways (a click focuses, a double click switches full screen).
var NascoraGestures = (function () {
    'use strict';

    var rules = NascoraRules;
    var ARROWS = {x: ['ArrowLeft', 'ArrowRight'], y: ['ArrowUp', 'ArrowDown']};
    // The touch going on: where it began, the farthest it went, the axis it
    // took and where along it the next key is counted from.
    var touch = null;

    // The graph's drag, given by the page's later part: whether the
    // program shows the graph, and the finger's place to take the cursor to.
    var follower = null;

    function send(key, at) {
        NascoraKeys.press(key, key, 0, at);
    }

    function down(event) {
        if (event.pointerType === 'mouse') return;
        event.preventDefault();
        // A second finger (a pinch) makes no key of either.
        if (touch) {
            touch.cancelled = true;
            return;
        }
        touch = {id: event.pointerId, x: event.clientX, y: event.clientY, farthest: 0,
                 axis: null, from: 0, cancelled: false};
        if (event.target.setPointerCapture) event.target.setPointerCapture(event.pointerId);
    }

    function move(event) {
        if (!touch || touch.id !== event.pointerId || touch.cancelled) return;
        var dx = event.clientX - touch.x, dy = event.clientY - touch.y;
        touch.farthest = Math.max(touch.farthest, Math.abs(dx), Math.abs(dy));
        if (!touch.axis) {
            // On the graph a sideways drag is the cursor's from its first
            // few pixels: the finger is followed at once, not after a swipe.
            var far = Math.max(Math.abs(dx), Math.abs(dy));
            var sideways = Math.abs(dx) >= Math.abs(dy);
            var graph = follower !== null && follower.onGraph();
            if (far < (graph && sideways ? rules.FOLLOW : rules.SWIPE)) return;
            touch.axis = sideways ? 'x' : 'y';
            touch.follows = sideways && graph;
        }
        if (touch.follows) {
            follower.to(event.clientX);
            return;
        }
        if (!touch.from) {
            var along = touch.axis === 'x' ? dx : dy;
            touch.from = (along < 0 ? -1 : 1) * rules.SWIPE;
            send(ARROWS[touch.axis][along < 0 ? 0 : 1], event.timeStamp);
        }
        var travel = (touch.axis === 'x' ? dx : dy) - touch.from;
        while (Math.abs(travel) >= rules.STEP) {
            var sign = travel < 0 ? -1 : 1;
            touch.from += sign * rules.STEP;
            travel -= sign * rules.STEP;
            send(ARROWS[touch.axis][sign < 0 ? 0 : 1], event.timeStamp);
        }
    }

    function up(event) {
        if (!touch || touch.id !== event.pointerId) return;
        var tapped = !touch.cancelled && !touch.axis && touch.farthest <= rules.TAP;
        var followed = touch.follows;
        touch = null;
        if (tapped) send('Enter', event.timeStamp);
        if (followed) follower.lifted();
    }

    function cancel(event) {
        if (touch && touch.id === event.pointerId) {
            if (touch.follows) follower.lifted();
            touch = null;
        }
    }

    return {
        follow: function (f) { follower = f; },

        setUp: function (picture) {
            picture.addEventListener('pointerdown', down);
            picture.addEventListener('pointermove', move);
            picture.addEventListener('pointerup', up);
            picture.addEventListener('pointercancel', cancel);
            // Touches make no mouse clicks: no double tap switches full
            // screen, and the sound may start at the touch's end.
            var quiet = function (event) {
                if (event.cancelable) event.preventDefault();
            };
            picture.addEventListener('touchstart', quiet, {passive: false});
            picture.addEventListener('touchend', quiet, {passive: false});
        },
    };
})();
