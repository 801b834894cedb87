// Gestures on the picture, by touch or pen: a tap is Enter; a swipe is one
// arrow key in its direction, and a drag that goes on repeats it, one key
// each step of travel, so a finger scrubs a cursor along. On the graph a
// sideways drag takes the cursor to the column under the finger instead,
// one Left or Right each time the program waits, so that none is lost to
// the graph's flush of the keyboard and none is left over. The mouse keeps
// its own ways (a click focuses, a double click switches full screen).
var NascoraGestures = (function () {
    'use strict';

    var rules = NascoraRules;
    var ARROWS = {x: ['ArrowLeft', 'ArrowRight'], y: ['ArrowUp', 'ArrowDown']};
    // The touch going on: where it began, the farthest it went, the axis it
    // took and where along it the next key is counted from.
    var touch = null;
    var picture = null;

    // The graph's cursor as the screen's texts give it: its column on the
    // page, or null off the graph; the column a drag takes it to, or null;
    // whether the program waits for a key.
    var cursor = null, target = null, ready = false;
    var FIRST = 137, LAST = 501;
    var MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September',
                  'October', 'November', 'December'];
    var MONTH_STARTS = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334];

    function cursorIn(lines) {
        if (!/^Use LEFT or RIGHT arrows/m.test(lines)) return null;
        var date = /^(\d+) (\w+): here may be/m.exec(lines);
        var month = date ? MONTHS.indexOf(date[2]) : -1;
        return month < 0 ? null : MONTH_STARTS[month] + Number(date[1]) + FIRST - 1;
    }

    // The page's column under the finger, kept on the graph.
    function columnAt(clientX) {
        var rect = picture.getBoundingClientRect();
        var area = rules.letterbox(picture.width, picture.height);
        var x = ((clientX - rect.left) * picture.width) / rect.width;
        var column = Math.floor(((x - area.x) * rules.WIDTH) / area.w);
        return Math.min(LAST, Math.max(FIRST, column));
    }

    function feed() {
        if (cursor === null || target === null) {
            target = null;
        } else if (cursor === target) {
            if (!touch || !touch.follows) target = null;
        } else if (ready) {
            ready = false;
            send(target > cursor ? 'ArrowRight' : 'ArrowLeft');
        }
        NascoraProbe.following = target !== null;
    }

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
            if (Math.max(Math.abs(dx), Math.abs(dy)) < rules.SWIPE) return;
            touch.axis = Math.abs(dx) >= Math.abs(dy) ? 'x' : 'y';
            touch.follows = touch.axis === 'x' && cursor !== null;
        }
        if (touch.follows) {
            target = columnAt(event.clientX);
            feed();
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
        touch = null;
        if (tapped) send('Enter', event.timeStamp);
        feed();
    }

    function cancel(event) {
        if (touch && touch.id === event.pointerId) touch = null;
    }

    return {
        // The screen's texts, when they changed; the program now waits for
        // a key; it took one.
        read: function (lines) {
            cursor = cursorIn(lines);
        },
        waiting: function () {
            ready = true;
            setTimeout(feed, 0);
        },
        keyTaken: function () { ready = false; },

        setUp: function (canvas) {
            picture = canvas;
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
