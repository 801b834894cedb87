// SPDX-License-Identifier: MIT
// The graph under the finger: on the graph a sideways drag takes the
// cursor to the page column under the finger, one Left or Right each time
// the program waits for a key, so that none is lost to the graph's flush
// of the keyboard and none is left over: the cursor ends where the finger
// lifted.
var NascoraFollow = (function () {
    'use strict';

    var rules = NascoraRules;
    // The cursor's column as the screen's texts give it (null off the
    // graph), the column the finger asks for (null once reached and
    // lifted), whether the finger is still down, whether the program waits.
    var cursor = null, target = null, held = false, ready = false;
    var FIRST = 137, LAST = 501;
    var MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September',
                  'October', 'November', 'December'];
    var MONTH_STARTS = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334];

    // The readout's date, "3 January: GIRL, 62 %", is the day of the
    // year the cursor's column stands for (column 137 is 1 January).
    function cursorIn(lines) {
        if (!/^Use LEFT or RIGHT arrows/m.test(lines)) return null;
        var date = /^(\d+) (\w+): (?:BOY|GIRL),/m.exec(lines);
        var month = date ? MONTHS.indexOf(date[2]) : -1;
        return month < 0 ? null : MONTH_STARTS[month] + Number(date[1]) + FIRST - 1;
    }

    // The page's column under the finger, kept on the graph.
    function columnAt(clientX) {
        var picture = NascoraPicture.element();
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
            if (!held) target = null;
        } else if (ready) {
            ready = false;
            var key = target > cursor ? 'ArrowRight' : 'ArrowLeft';
            NascoraKeys.press(key, key, 0);
        }
        NascoraProbe.following = target !== null;
    }

    return {
        setUp: function () {
            NascoraPage.onRead(function (lines) { cursor = cursorIn(lines); });
            NascoraPage.onKey(function () { ready = false; });
            NascoraPage.onWait(function () {
                ready = true;
                setTimeout(feed, 0);
            });
            // Loaded while the title waits.
            ready = true;
            NascoraGestures.follow({
                onGraph: function () { return cursor !== null; },
                to: function (clientX) {
                    held = true;
                    target = columnAt(clientX);
                    feed();
                },
                lifted: function () {
                    held = false;
                    feed();
                },
            });
        },
    };
})();
