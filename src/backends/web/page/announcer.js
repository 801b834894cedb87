// SPDX-License-Identifier: MIT
// The polite live region that says, after each key, what the key changed.
// The words come from the C++ half; the page decides when: once the keys
// have stopped and the program waits for the next one. A held key (the
// keyboard's repeats, a finger on the pad or dragging) is heard only where
// it stopped, a burst of keys only at its end.
var NascoraAnnouncer = (function () {
    'use strict';

    // Keys closer together than this are one burst.
    var SETTLE_MS = 150;
    // How long after the page gets the focus it says again what it said
    // without it: time for the browser to tell the screen reader of the
    // focus first.
    var FOCUS_SETTLE_MS = 250;
    // How long a widget that has just taken the focus keeps its value and
    // selection: a screen reader reads a focus it is told of late with the
    // values of the moment it reads, and then hears the change as well,
    // so that a key typed right after Enter was said twice.
    var FOCUS_READ_MS = 500;

    var region = null;
    var waiting = false, unsaid = false, lastKeyAt = -Infinity, timer = null;
    // Keys the program took that are still down, and pointers still down.
    var held = new Set();
    // The last sentence, when it was said while the page did not have the
    // focus: a screen reader hears no live region of a page it is not in
    // (Orca: "not in active tab"). So it went when a slow machine ran the
    // program to its title before the browser gave the page the focus.
    var unheard = null;

    function heard(text, from) {
        NascoraProbe.keep(NascoraProbe.said, {text: text, from: from, at: performance.now()});
    }

    // Runs of blanks that space the screen's columns are one pause when
    // spoken. The region speaks when its text changes: the same sentence
    // again is told apart by a trailing no-break space, which is not read
    // out.
    function say(text) {
        text = text.replace(/ +/g, ' ');
        if (region.textContent === text) text += '\u00a0';
        region.textContent = text;
        unheard = document.hasFocus() ? null : text;
        heard(text.trim(), 'said');
    }

    // Once the page has the focus, what it said without it is said again,
    // unless something newer has been said since.
    function sayUnheard(event) {
        if (event.target !== window || unheard === null) return;
        var text = unheard;
        setTimeout(function () {
            if (unheard === text && document.hasFocus()) say(text.replace(/\u00a0$/, ''));
        }, FOCUS_SETTLE_MS);
    }

    function settle() {
        clearTimeout(timer);
        timer = null;
        if (!waiting || !unsaid || held.size > 0) return;
        var movedAt = NascoraWidgets.movedAt();
        var until = lastKeyAt + SETTLE_MS;
        if (lastKeyAt > movedAt) until = Math.max(until, movedAt + FOCUS_READ_MS);
        var rest = until - performance.now();
        if (rest > 0) {
            timer = setTimeout(settle, rest);
            return;
        }
        unsaid = false;
        NascoraTextMirror.settled();
        NascoraProbe.asked++;
        // The C++ half answers through NascoraPage.say, with what changed
        // since the page last spoke, or not at all.
        Module._nascora_speak();
    }

    function release(name) {
        if (held.delete(name)) settle();
    }

    function watch() {
        // After the key table's listener: a key it kept from the browser is
        // the program's.
        window.addEventListener('keydown', function (event) {
            if (event.defaultPrevented) held.add('key ' + event.code);
        }, true);
        window.addEventListener('keyup', function (event) { release('key ' + event.code); }, true);
        window.addEventListener('pointerdown', function (event) { held.add('pointer ' + event.pointerId); }, true);
        ['pointerup', 'pointercancel'].forEach(function (type) {
            window.addEventListener(type, function (event) { release('pointer ' + event.pointerId); }, true);
        });
        window.addEventListener('focus', sayUnheard);
        // Keys released elsewhere never come back up here.
        window.addEventListener('blur', function () {
            held.clear();
            settle();
        });
    }

    return {
        setUp: function () {
            region = document.getElementById('said');
            watch();
        },
        say: say,
        // A run starts: its first screen is told once the program waits.
        start: function () {
            unsaid = true;
            unheard = null;
            region.textContent = '';
        },
        // What the region said is gone with the key, so that a screen
        // reader's browse mode does not read an old screen's words in it.
        keyTaken: function () {
            lastKeyAt = performance.now();
            unsaid = true;
            unheard = null;
            region.textContent = '';
        },
        // Told from inside the program's call to wait: the C++ half is
        // asked only once that call has handed the thread back.
        waiting: function () {
            waiting = true;
            clearTimeout(timer);
            timer = setTimeout(settle, 0);
        },
        woken: function () { waiting = false; },
        // The program ended, and the page's note shows `text`: the live
        // region says it (a region made when the page loaded, as Firefox
        // speaks only those), and the dialog that keeps the focus holds it.
        ended: function (text) {
            waiting = false;
            unsaid = false;
            clearTimeout(timer);
            NascoraWidgets.ended(text);
            say(text);
        },
    };
})();
