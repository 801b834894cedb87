// The page half of the web backend, bundled into nascora.js before the
// program: the canvas the picture is drawn on, the keys, the speaker, and
// the promises the program's waits sleep on. The C++ half calls it through
// NascoraPage.
var NascoraPage = (function () {
    'use strict';

    var WIDTH = 640, HEIGHT = 350;
    // The beep's loudness: a square wave at full scale is harsh.
    var VOLUME = 0.15;

    var screen = null, screenContext = null;
    var picture = null, pictureContext = null, shown = false;
    var note = null;
    var wakeProgram = null, sleepTimer = null, startAgain = null;
    var audio = null, beep = null;
    var lastShownAt = null, keyAt = null;
    var idleWaiters = [];

    // What tests and the figures look at; nothing in the program reads it.
    var probe = {
        waits: 0,              // key waits so far, over every run
        wakes: 0,              // times the program woke from any wait
        pictures: 0,           // pictures drawn on the canvas
        waitingForKey: false,
        ended: false,
        exitCode: null,        // of the run that ended last
        runs: 1,               // the run going on now, counted from 1
        tones: [],             // {hz, start, stop, endKnownAt} on the audio clock, as scheduled
        openedAt: null,        // ms from navigation start to the program opening graphics
        firstPictureAt: null,  // ms from navigation start to the title prompt's picture
        keyToPicture: [],      // ms from each keydown to the picture it brought
        // Resolves when the program next waits for a key (or has ended).
        idle: function () {
            if (probe.waitingForKey || probe.ended) return Promise.resolve();
            return new Promise(function (resolve) { idleWaiters.push(resolve); });
        },
    };
    window.nascoraProbe = probe;

    function becameIdle() {
        var waiters = idleWaiters;
        idleWaiters = [];
        waiters.forEach(function (resolve) { resolve(); });
    }

    // ---- The picture ---------------------------------------------------------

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

    // Nearest-neighbour scaling in device pixels: every pixel on the screen
    // is one of the page's, so each page pixel's centre shows its exact
    // colour at any size from 640 x 480 up.
    function draw() {
        var area = letterbox(screen.width, screen.height);
        screenContext.imageSmoothingEnabled = false;
        if (!shown) return;
        screenContext.drawImage(picture, 0, 0, WIDTH, HEIGHT, area.x, area.y, area.w, area.h);
        probe.pictures++;
    }

    function resized(w, h) {
        if (w === screen.width && h === screen.height) return;
        screen.width = w;
        screen.height = h;
        screenContext.fillStyle = '#000';
        screenContext.fillRect(0, 0, w, h);
        draw();
    }

    // The canvas is kept at the size of the browser window in device pixels,
    // so that a HiDPI screen gets its own pixels. The browser's own count of
    // device pixels is exact where the CSS size times devicePixelRatio is
    // not a whole number; where the two disagree by more than rounding (an
    // emulated pixel ratio), the ratio wins.
    var cssBox = null, deviceBox = null;

    function fit() {
        if (!cssBox) return;
        var ratio = window.devicePixelRatio || 1;
        var w = Math.round(cssBox.width * ratio), h = Math.round(cssBox.height * ratio);
        if (deviceBox && Math.abs(deviceBox.inlineSize - w) <= 1 && Math.abs(deviceBox.blockSize - h) <= 1) {
            w = deviceBox.inlineSize;
            h = deviceBox.blockSize;
        }
        resized(w, h);
    }

    function followSize() {
        // Sized at once, so that the first picture is drawn at its size; the
        // observer then follows every change.
        cssBox = screen.getBoundingClientRect();
        fit();
        var observer = new ResizeObserver(function (entries) {
            var entry = entries[entries.length - 1];
            cssBox = entry.contentRect;
            deviceBox = entry.devicePixelContentBoxSize ? entry.devicePixelContentBoxSize[0] : null;
            fit();
        });
        try {
            observer.observe(screen, {box: 'device-pixel-content-box'});
        } catch (e) {
            observer.observe(screen);
        }
        // A window moved to a screen of another density keeps its CSS size.
        (function watchRatio() {
            var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
            query.addEventListener('change', function () {
                fit();
                watchRatio();
            }, {once: true});
        })();
    }

    function toggleFullScreen() {
        var done = document.fullscreenElement ? document.exitFullscreen()
                                              : document.documentElement.requestFullscreen();
        if (done && done.catch) done.catch(function () {});
    }

    // ---- The speaker -----------------------------------------------------------

    // Browsers let sound start only after a gesture: the context is made and
    // resumed at the first key. Without WebAudio the program is silent.
    function wakeAudio() {
        if (audio === null) {
            audio = false;
            try {
                var Context = window.AudioContext || window.webkitAudioContext;
                if (Context) audio = new Context();
            } catch (e) {
                audio = false;
            }
        }
        if (audio && audio.state === 'suspended') audio.resume().catch(function () {});
    }

    // The speaker's sound on `context` from `start` (seconds on its clock):
    // a square wave of `hz` at a moderate volume. Returns the oscillator, to
    // be stopped.
    function soundOn(context, hz, start) {
        var wave = context.createOscillator();
        var gain = context.createGain();
        wave.type = 'square';
        wave.frequency.value = hz;
        gain.gain.value = VOLUME;
        wave.connect(gain).connect(context.destination);
        wave.start(start);
        return wave;
    }

    // A tone's end is known ahead on the program's clock (the delay holding
    // it); it is scheduled on the audio clock that far from the tone's start.
    function stopAt(tick) {
        if (!beep.wave) return;
        beep.stop = beep.start + Math.max(0, tick - beep.fromTick) / 1000;
        beep.wave.stop(beep.stop);
        if (beep.endKnownAt === null) beep.endKnownAt = beep.wave.context.currentTime;
    }

    function endTone(now) {
        stopAt(beep.heldUntil !== null && beep.heldUntil <= now ? beep.heldUntil : now);
        if (beep.wave)
            probe.tones.push({hz: beep.hz, start: beep.start, stop: beep.stop, endKnownAt: beep.endKnownAt});
        beep = null;
    }

    // ---- Keys ------------------------------------------------------------------

    // The room the C++ half keeps for each of a key event's strings.
    var KEY_TEXT_SIZE = 32;
    var encoder = new TextEncoder();

    // As UTF-8 and ending in a zero byte; a longer string is cut short and
    // then names no key.
    function writeText(at, text) {
        var written = encoder.encodeInto(text, HEAPU8.subarray(at, at + KEY_TEXT_SIZE - 1)).written;
        HEAPU8[at + written] = 0;
    }

    function modifiers(event) {
        var altGraph = event.getModifierState && event.getModifierState('AltGraph');
        return (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.metaKey ? 4 : 0) |
               (altGraph ? 8 : 0);
    }

    function keyDown(event) {
        wakeAudio();
        // 0: the browser's key, 1: the program's, 2: full screen.
        var text = Module._nascora_key_text();
        writeText(text, event.key);
        writeText(text + KEY_TEXT_SIZE, event.code);
        var action = Module._nascora_key_down(modifiers(event));
        if (action === 0) return;
        event.preventDefault();
        if (action === 2) {
            if (!event.repeat) toggleFullScreen();
            return;
        }
        if (startAgain) {
            var resolve = startAgain;
            startAgain = null;
            resolve();
            return;
        }
        keyAt = event.timeStamp;
        if (wakeProgram) wakeProgram();
    }

    function setUp() {
        screen = document.getElementById('screen');
        note = document.getElementById('note');
        screenContext = screen.getContext('2d', {alpha: false});
        picture = document.createElement('canvas');
        picture.width = WIDTH;
        picture.height = HEIGHT;
        pictureContext = picture.getContext('2d');
        followSize();
        window.addEventListener('keydown', keyDown, true);
        screen.addEventListener('click', function () { screen.focus(); });
        screen.addEventListener('dblclick', toggleFullScreen);
        screen.focus();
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
            if (!screen) setUp();
        },

        // Shows the page the C++ half converted to RGBA at `pixels`, rows
        // `first` to `last` of it new.
        show: function (pixels, first, last) {
            var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, WIDTH * HEIGHT * 4);
            pictureContext.putImageData(new ImageData(bytes, WIDTH, HEIGHT), 0, 0, 0, first, WIDTH,
                                        last - first + 1);
            shown = true;
            draw();
            lastShownAt = performance.now();
            if (keyAt !== null) {
                probe.keyToPicture.push(lastShownAt - keyAt);
                keyAt = null;
            }
        },

        waitForKey: function () {
            probe.waits++;
            probe.waitingForKey = true;
            if (probe.firstPictureAt === null) probe.firstPictureAt = lastShownAt;
            becameIdle();
            return sleepUntilWoken(-1).then(function () { probe.waitingForKey = false; });
        },

        sleep: sleepUntilWoken,

        // `now` is the program's clock, in milliseconds.
        tone: function (hz, now) {
            if (beep && beep.hz === hz) return;
            if (beep) endTone(now);
            if (hz <= 0) return;
            beep = {hz: hz, fromTick: now, heldUntil: null, wave: null, start: 0, stop: 0, endKnownAt: null};
            if (audio && audio.state === 'running') {
                beep.start = audio.currentTime;
                beep.wave = soundOn(audio, hz, beep.start);
            }
        },
        toneTimedFrom: function (now) {
            if (beep) beep.fromTick = now;
        },
        holdTone: function (until) {
            if (!beep) return;
            beep.heldUntil = until;
            stopAt(until);
        },

        ended: function (code) {
            probe.exitCode = code;
            probe.ended = true;
            screen.hidden = true;
            note.textContent = 'Nascora has ended. Press a key to start it again.';
            note.hidden = false;
            becameIdle();
            return new Promise(function (resolve) { startAgain = resolve; }).then(function () {
                note.hidden = true;
                screen.hidden = false;
                shown = false;
                probe.ended = false;
                probe.runs++;
                screen.focus();
            });
        },

        soundOn: soundOn,
        letterbox: letterbox,
    };
})();
