// SPDX-License-Identifier: MIT
// The page half of the web backend, as the C++ half calls it (NascoraPage):
// opening the picture, showing pages, the speaker, and the promises the
// program's waits sleep on. Loaded last of the page's files.
var NascoraPage = (function () {
    'use strict';

    var probe = NascoraProbe;
    var note = null, ready = false;
    var wakeProgram = null, sleepTimer = null, startAgain = null, laterLoaded = false;
    var lastShownAt = null, keyAt = null;
    // What the later part of the page asks to hear of.
    var endWatchers = [], restartWatchers = [], keyWatchers = [], readWatchers = [], waitWatchers = [];
    var tell = function (watchers) { watchers.forEach(function (watcher) { watcher(); }); };

    // The code only later actions need (the service worker, saving the
    // picture, Back, the screen kept on), loaded once the title waits, so
    // that it never slows the first start.
    function loadLater() {
        var later = document.createElement('script');
        later.src = 'nascora-later.js';
        document.body.appendChild(later);
    }

    // A key the program takes: it wakes a waiting program, or starts a new
    // run once the program has ended.
    function keyTaken(at) {
        if (startAgain) {
            var resolve = startAgain;
            startAgain = null;
            resolve();
            return;
        }
        keyAt = at;
        tell(keyWatchers);
        NascoraAnnouncer.keyTaken();
        if (wakeProgram) wakeProgram();
    }

    // Once the program has ended, a touch or a click anywhere on the page
    // (the pad's keys too) starts it again, as a key does; it is the start
    // alone, no key of the new run. The pad's keys that are no key of the
    // program's (save, full screen) keep their own action, and that alone.
    function startedByPointer(event) {
        if (!startAgain) return;
        if (event.target.closest && event.target.closest('#pad-save, #pad-full-screen')) return;
        event.preventDefault();
        event.stopImmediatePropagation();
        keyTaken(event.timeStamp);
    }

    function setUp() {
        note = document.getElementById('note');
        var loading = document.getElementById('loading');
        if (loading) loading.hidden = true;
        window.addEventListener('pointerdown', startedByPointer, true);
        NascoraPicture.setUp();
        NascoraKeys.setUp(keyTaken);
        NascoraTextMirror.setUp();
        NascoraAnnouncer.setUp();
        var screen = NascoraPicture.element();
        screen.addEventListener('click', function () { screen.focus(); });
        screen.addEventListener('dblclick', NascoraPicture.toggleFullScreen);
        NascoraTouchPad.setUp();
        NascoraGestures.setUp(screen);
        screen.focus();
        ready = true;
    }

    function sleepUntilWoken(ms) {
        return new Promise(function (resolve) {
            wakeProgram = resolve;
            if (ms >= 0) sleepTimer = setTimeout(resolve, ms);
        }).then(function () {
            clearTimeout(sleepTimer);
            wakeProgram = null;
            probe.wakes++;
        });
    }

    return {
        open: function () {
            if (probe.openedAt === null) probe.openedAt = performance.now();
            if (!ready) setUp();
            NascoraAnnouncer.start();
        },

        // Shows the page the C++ half converted to RGBA at `pixels`, rows
        // `first` to `last` of it new.
        show: function (pixels, first, last) {
            NascoraPicture.show(pixels, first, last);
            lastShownAt = performance.now();
            if (keyAt !== null) {
                probe.keep(probe.keyToPicture, lastShownAt - keyAt);
                keyAt = null;
            }
        },

        // The texts of the page just shown, when they changed: the lines
        // separated by "\n", the selected one's index or -1, the
        // instruction window's text run on.
        read: function (screen, lines, current, window) {
            readWatchers.forEach(function (watcher) { watcher(lines); });
            NascoraTextMirror.show(screen, lines, current, window);
        },
        // What the keys since the page last spoke changed.
        say: NascoraAnnouncer.say,

        waitForKey: function () {
            probe.waits++;
            probe.waitingForKey = true;
            if (probe.firstPictureAt === null) probe.firstPictureAt = lastShownAt;
            if (!laterLoaded) {
                laterLoaded = true;
                loadLater();
            }
            NascoraAnnouncer.waiting();
            tell(waitWatchers);
            probe.becameIdle();
            return sleepUntilWoken(-1).then(function () {
                probe.waitingForKey = false;
                NascoraAnnouncer.woken();
            });
        },

        sleep: sleepUntilWoken,

        // `now` is the program's clock, in milliseconds.
        tone: NascoraSpeaker.tone,
        toneTimedFrom: NascoraSpeaker.timedFrom,
        holdTone: NascoraSpeaker.holdUntil,

        ended: function (code) {
            probe.exitCode = code;
            probe.ended = true;
            NascoraPicture.hide(true);
            note.textContent = 'Nascora has ended. Press a key to start it again.';
            note.hidden = false;
            NascoraTextMirror.clear();
            NascoraAnnouncer.ended(note.textContent);
            tell(endWatchers);
            probe.becameIdle();
            return new Promise(function (resolve) { startAgain = resolve; }).then(function () {
                note.hidden = true;
                NascoraPicture.hide(false);
                NascoraPicture.forget();
                probe.ended = false;
                probe.runs++;
                NascoraPicture.focus();
                tell(restartWatchers);
            });
        },

        hasEnded: function () { return startAgain !== null; },
        onEnd: function (watcher) { endWatchers.push(watcher); },
        onRestart: function (watcher) { restartWatchers.push(watcher); },
        // Each key the program takes; the screen's texts when they changed
        // ("\n" between lines); each wait for a key.
        onKey: function (watcher) { keyWatchers.push(watcher); },
        onRead: function (watcher) { readWatchers.push(watcher); },
        onWait: function (watcher) { waitWatchers.push(watcher); },

        soundOn: NascoraSpeaker.soundOn,
        letterbox: NascoraRules.letterbox,
    };
})();
