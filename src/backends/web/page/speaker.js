// SPDX-License-Identifier: MIT
// The PC speaker through WebAudio: a square wave, its end scheduled on the
// audio clock from the delay that holds it.
var NascoraSpeaker = (function () {
    'use strict';

    // The beep's loudness: a square wave at full scale is harsh.
    var VOLUME = 0.15;
    // How often the page looks whether a running context's clock has begun
    // to move (some browsers report "running" before they render a sample).
    var CLOCK_POLL_MS = 4, CLOCK_POLLS = 500;
    // The audio clock moves in steps of what the browser renders at a time
    // (up to about 20 ms): a tone starts this far ahead of its reading, so
    // that its start is not already past when its first samples are made
    // and it lasts its whole length.
    var START_AHEAD = 0.025;
    // A context that has only just begun to run may leap ahead of the page's
    // clock by more than this at once (WebKitGTK's, by 50 to 60 ms), past a
    // tone's start: the tone then begins where the clock leapt to.
    var CLOCK_LEAP = 0.03;
    var audio = null, beep = null, watching = false;

    // The program's clock, as the C++ half reads it.
    function tick() { return Math.floor(performance.now()); }

    // Sound can be scheduled once the context runs and its clock moves:
    // until then a start time read from it is already past when the first
    // samples are made, and the tone comes out short.
    function sounding() {
        return audio && audio.state === 'running' && audio.currentTime > 0;
    }

    // A tone asked for while the context was starting sounds once it can,
    // for what remains of it. A context that never starts (no sound device)
    // leaves the program silent.
    function whenSounding() {
        if (watching || !audio) return;
        watching = true;
        var polls = 0;
        function check() {
            NascoraProbe.audio = audio.state;
            if (!sounding()) {
                // A clock that stays still is looked at again at the next key.
                if (audio.state !== 'running') audio.addEventListener('statechange', check, {once: true});
                else if (++polls <= CLOCK_POLLS) setTimeout(check, CLOCK_POLL_MS);
                else watching = false;
                return;
            }
            watching = false;
            if (beep && !beep.wave) begin(beep, tick());
        }
        check();
    }

    // Browsers let sound start only after a gesture: the context is made and
    // resumed at the first key. Without WebAudio the program is silent.
    function wake() {
        if (audio === null) {
            audio = false;
            try {
                var Context = window.AudioContext || window.webkitAudioContext;
                if (Context) audio = new Context();
            } catch (e) {
                audio = false;
            }
            NascoraProbe.audio = audio ? audio.state : 'none';
        }
        if (audio && audio.state === 'suspended') {
            var resumed = audio.resume();
            if (resumed && resumed.catch) resumed.catch(function () {});
        }
        whenSounding();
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
    // it); it is scheduled on the audio clock that far from the moment the
    // tone began to sound (its start, or the context's start if later), so
    // that it lasts the whole delay.
    function stopAt(tick) {
        if (!beep.wave) return;
        if (beep.endKnownAt === null) {
            var clock = beep.wave.context.currentTime;
            var leapt = clock - beep.clockAtStart - (performance.now() - beep.startedAt) / 1000;
            if (leapt > CLOCK_LEAP && clock > beep.start) beep.start = clock;
            beep.endKnownAt = clock;
        }
        beep.stop = beep.start + Math.max(0, tick - Math.max(beep.fromTick, beep.soundTick)) / 1000;
        beep.wave.stop(beep.stop);
    }

    // Sounds `tone` from now, program tick `now`, unless its time is over.
    function begin(tone, now) {
        if (tone.heldUntil !== null && tone.heldUntil <= now) return;
        tone.soundTick = now;
        tone.startedAt = performance.now();
        tone.clockAtStart = audio.currentTime;
        tone.start = tone.clockAtStart + START_AHEAD;
        tone.wave = soundOn(audio, tone.hz, tone.start);
        if (tone.heldUntil !== null) stopAt(tone.heldUntil);
    }

    function endTone(now) {
        stopAt(beep.heldUntil !== null && beep.heldUntil <= now ? beep.heldUntil : now);
        if (beep.wave)
            NascoraProbe.keep(NascoraProbe.tones, {hz: beep.hz, start: beep.start, stop: beep.stop, endKnownAt: beep.endKnownAt});
        beep = null;
    }

    return {
        wake: wake,
        soundOn: soundOn,

        // `now` is the program's clock, in milliseconds.
        tone: function (hz, now) {
            if (beep && beep.hz === hz) return;
            if (beep) endTone(now);
            if (hz <= 0) return;
            beep = {hz: hz, fromTick: now, soundTick: now, heldUntil: null, wave: null, start: 0, stop: 0,
                    endKnownAt: null, startedAt: 0, clockAtStart: 0};
            if (sounding()) begin(beep, now);
            else whenSounding();
        },
        timedFrom: function (now) {
            if (beep) beep.fromTick = now;
        },
        holdUntil: function (until) {
            if (!beep) return;
            beep.heldUntil = until;
            stopAt(until);
        },
    };
})();
