// SPDX-License-Identifier: MIT
// What tests and the figures look at; nothing in the program reads it.
var NascoraProbe = (function () {
    'use strict';

    var idleWaiters = [];

    var probe = {
        waits: 0,              // key waits so far, over every run
        wakes: 0,              // times the program woke from any wait
        pictures: 0,           // pictures drawn on the canvas
        waitingForKey: false,
        ended: false,
        exitCode: null,        // of the run that ended last
        runs: 1,               // the run going on now, counted from 1
        audio: null,           // the audio context's state: null before the first key, 'none' without WebAudio
        tones: [],             // {hz, start, stop, endKnownAt} on the audio clock, as scheduled
        openedAt: null,        // ms from navigation start to the program opening graphics
        firstPictureAt: null,  // ms from navigation start to the title prompt's picture
        keyToPicture: [],      // ms from each keydown to the picture it brought
        said: [],              // {text, from ('said' or 'note'), at} the live regions spoke
        asked: 0,              // times the page asked what the keys changed, once they stopped
        following: false,      // a drag on the graph has keys still to give
        // Resolves when the program next waits for a key (or has ended).
        idle: function () {
            if (probe.waitingForKey || probe.ended) return Promise.resolve();
            return new Promise(function (resolve) { idleWaiters.push(resolve); });
        },
    };
    window.nascoraProbe = probe;

    // Adds `value` to one of the probe's lists, which keep the newest
    // entries only, however long the session.
    var KEPT = 1000;
    probe.keep = function (list, value) {
        list.push(value);
        if (list.length > KEPT) list.shift();
    };

    // The program waits for a key, or has ended.
    probe.becameIdle = function () {
        var waiters = idleWaiters;
        idleWaiters = [];
        waiters.forEach(function (resolve) { resolve(); });
    };

    return probe;
})();
