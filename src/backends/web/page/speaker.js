// The PC speaker through WebAudio: a square wave, its end scheduled on the
// audio clock from the delay that holds it.
var NascoraSpeaker = (function () {
    'use strict';

    // The beep's loudness: a square wave at full scale is harsh.
    var VOLUME = 0.15;
    var audio = null, beep = null;
    // The probe keeps the newest tones only, however long the session.
    var KEPT_TONES = 1000;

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
        if (beep.wave) {
            NascoraProbe.tones.push({hz: beep.hz, start: beep.start, stop: beep.stop, endKnownAt: beep.endKnownAt});
            if (NascoraProbe.tones.length > KEPT_TONES) NascoraProbe.tones.shift();
        }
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
            beep = {hz: hz, fromTick: now, heldUntil: null, wave: null, start: 0, stop: 0, endKnownAt: null};
            if (audio && audio.state === 'running') {
                beep.start = audio.currentTime;
                beep.wave = soundOn(audio, hz, beep.start);
            }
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
