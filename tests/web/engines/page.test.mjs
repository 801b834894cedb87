// SPDX-License-Identifier: MIT
// The page around the program in one engine (NASCORA_WEB_ENGINE): the beep
// on the audio clock and as it sounds (recorded on the audio thread), tones asked for while the audio is
// starting, the end and a fresh start, and the keys left to the browser.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { BurstMissed, canvasDiffers, headless, idle, playScript, retryingBurst } from '../lib.mjs';
import { ENGINE, needEngine, startEngine } from './engine.mjs';
import { tapSound } from './sound_tap.mjs';

needEngine();
let env;
before(async () => { env = await startEngine(); });
after(async () => { await env.done(); });

test(`${ENGINE}: the first refused key after load and the later ones beep 4000 Hz for 100 ms`, () => retryingBurst(async () => {
    const page = await env.open();
    await idle(page);
    await page.evaluate(tapSound);
    await page.keyboard.press('Enter');
    await idle(page);
    await page.waitForFunction(() => window.nascoraProbe.audio === 'running' && window.nascoraSounds.ready, null,
                               { timeout: 10_000 });
    const REFUSED = 4;
    for (let i = 0; i < REFUSED; ++i) {
        await page.keyboard.press('Escape');
        await idle(page);
        // The next key once the sound has ended on the audio clock, which
        // may stand still a while on a busy machine.
        await page.waitForFunction((count) => {
            const tone = window.nascoraProbe.tones[count - 1];
            return tone && window.nascoraAudio.currentTime > tone.stop + 0.05;
        }, i + 1, { timeout: 10_000 });
    }
    const { tones, sounds } = await page.evaluate(() => ({ tones: window.nascoraProbe.tones, sounds: window.nascoraSounds }));
    assert.equal(tones.length, REFUSED);
    for (const [i, { hz, start, stop }] of tones.entries()) {
        assert.equal(hz, 4000, `tone ${i}`);
        assert.ok(Math.abs(stop - start - 0.1) < 1e-9, `tone ${i} scheduled for ${(stop - start) * 1000} ms`);
    }
    // As heard: each sound ends where its tone was scheduled to stop (to
    // within two of the audio thread's steps of 128 samples), and begins
    // where it was scheduled to start. A tone started on a clock already
    // past would lose up to one of the clock's steps (20 ms), or a leap of
    // the clock (50 to 60 ms). A start that came too late for the audio
    // thread, which ran ahead of the page's reading of its clock (a busy
    // machine: the page's thread stood still between the two), is tried
    // once more, and fails the second time as a fault of the set-up.
    assert.equal(sounds.length, REFUSED, `heard ${JSON.stringify(sounds)}`);
    for (const [i, { ms, from, to, rate }] of sounds.entries()) {
        const step = (2 * 128) / rate;
        const { start, stop } = tones[i];
        assert.ok(Math.abs(to - stop) <= step, `tone ${i} sounds until ${to} s, scheduled to stop at ${stop} s`);
        assert.ok(from >= start - step, `tone ${i} sounds from ${from} s, scheduled to start at ${start} s`);
        if (from - start > 0.008)
            throw new BurstMissed(`tone ${i} sounds ${ms} ms: it began ${Math.round((from - start) * 1000)} ms after its scheduled start, which the audio thread had passed when the start reached it`);
        assert.ok(Math.abs(ms - 100) <= 8, `tone ${i} sounds ${ms} ms`);
    }
    assert.deepEqual(await page.pageErrors(), []);
    await page.close();
}));

// The speaker with an audio context of the test's making, which starts when
// told and whose clock is set by hand: a tone asked for before the context
// runs and its clock moves sounds from then for what remains of it; one
// whose time is over by then never sounds; a clock that leaps past a tone's
// start takes the start with it; none raises an error.
function speakerWithSlowStart() {
    const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
    const waves = [];
    class SlowContext {
        constructor() {
            this.state = 'suspended';
            this.currentTime = 0;
            this.destination = {};
            this.listeners = [];
            window.slowContext = this;
        }
        resume() { return new Promise(() => {}); }
        addEventListener(type, listener) { this.listeners.push(listener); }
        run(clock) {
            this.state = 'running';
            this.currentTime = clock;
            for (const listener of this.listeners.splice(0)) listener();
        }
        createGain() { return { gain: {}, connect: (node) => node }; }
        createOscillator() {
            const wave = { context: this, frequency: {}, connect: (node) => node };
            wave.start = (at) => { wave.started = at; wave.tick = Math.floor(performance.now()); };
            wave.stop = (at) => { wave.stopped = at; };
            waves.push(wave);
            return wave;
        }
    }
    window.AudioContext = SlowContext;
    const tick = () => Math.floor(performance.now());
    const speaker = NascoraPage;
    return (async () => {
        NascoraSpeaker.wake();
        const context = NascoraProbe.audio;
        // Over before the context runs.
        let at = tick();
        speaker.tone(4000, at);
        speaker.toneTimedFrom(at);
        speaker.holdTone(at + 20);
        await sleep(40);
        speaker.tone(0, tick());
        const early = waves.length;
        // Asked for while starting, its clock still when the context says
        // it runs, then moving.
        at = tick();
        speaker.tone(4000, at);
        speaker.toneTimedFrom(at);
        speaker.holdTone(at + 100);
        await sleep(20);
        const slow = window.slowContext;
        slow.run(0);
        await sleep(20);
        const still = waves.length;
        const moved = tick();
        slow.currentTime = 7;
        await sleep(20);
        const wave = waves[0] ?? {};
        // What remained of the tone when the clock moved, and when the
        // page started it (a little later: it looks every few ms, later on
        // a busy machine); it sounds for what remained when it looked.
        const late = { made: waves.length, started: wave.started, stopped: wave.stopped,
                       remainedAtMove: (at + 100 - moved) / 1000,
                       remains: wave.tick === undefined ? null : (at + 100 - wave.tick) / 1000 };
        speaker.tone(0, tick());
        // A clock that leaps ahead once the tone is asked for (a context
        // just begun): the tone is timed from where it leapt to.
        at = tick();
        speaker.tone(4000, at);
        slow.currentTime = 7.5;
        speaker.toneTimedFrom(at);
        speaker.holdTone(at + 100);
        await sleep(120);
        speaker.tone(0, tick());
        return { context, early, still, late, leapt: NascoraProbe.tones.at(-1) };
    })();
}

test(`${ENGINE}: a tone asked for while the audio starts sounds once it runs, for what remains of it, for its whole length once the clock has leapt`, async () => {
    const page = await env.open();
    await idle(page);
    const result = await page.evaluate(speakerWithSlowStart);
    assert.equal(result.context, 'suspended');
    assert.equal(result.early, 0, 'a tone over before the context ran was sounded');
    assert.equal(result.still, 0, 'a tone was started on a clock that had not moved');
    const { late, leapt } = result;
    assert.equal(late.made, 1);
    assert.ok(late.started > 7 && late.started < 7.05, `started at ${late.started}`);
    const length = late.stopped - late.started;
    assert.ok(length > late.remains - 0.0015 && length < late.remainedAtMove + 0.0015 && length > 0.03,
              `sounds ${length * 1000} ms of the ${late.remains * 1000} ms that remained (${late.remainedAtMove * 1000} ms when the clock moved)`);
    assert.equal(leapt.start, 7.5);
    assert.ok(Math.abs(leapt.stop - leapt.start - 0.1) < 1e-9, `the tone after the leap lasts ${(leapt.stop - leapt.start) * 1000} ms`);
    assert.deepEqual(await page.pageErrors(), []);
    await page.close();
});

test(`${ENGINE}: the end says so in the page, and a key starts a fresh run from the title`, async () => {
    const page = await env.open();
    const state = await playScript(page, 'Enter Down Right Right End Enter Space');
    assert.equal(state.exitCode, 1);
    const shown = () => page.evaluate(() => {
        const note = document.getElementById('note'), screen = document.getElementById('screen');
        const visible = (element) => !element.hidden && element.getClientRects().length > 0;
        return { note: visible(note) ? note.textContent : null, screen: visible(screen) };
    });
    const ended = await shown();
    assert.match(ended.note ?? '', /ended.*key to start it again/);
    assert.equal(ended.screen, false);
    // Ctrl and modifier keys alone do not start it again.
    await page.keyboard.press('Control+b');
    await page.keyboard.press('Shift');
    assert.equal((await idle(page)).ended, true);
    await page.keyboard.press('x');
    const again = await idle(page);
    assert.deepEqual([again.ended, again.runs], [false, 2]);
    assert.deepEqual(await shown(), { note: null, screen: true });
    // A fresh menu: the values of the first run are gone.
    await playScript(page, 'Enter Down');
    assert.deepEqual(await page.pageErrors(), []);
    await page.close();
});

// Whether the page kept each key (but the modifiers themselves) from the
// browser.
function watchDefaults() {
    window.keyDefaults = [];
    window.addEventListener('keydown', (event) => {
        if (!['Control', 'Meta', 'Alt', 'Shift'].includes(event.key)) window.keyDefaults.push(event.defaultPrevented);
    });
}

test(`${ENGINE}: the program's keys are kept from the browser; Ctrl, Meta and Alt keys are not the program's`, async () => {
    const page = await env.open();
    const [, menu] = headless('Enter').pictures;
    await idle(page);
    await page.evaluate(watchDefaults);
    await page.keyboard.press('Enter');
    const { waits } = await idle(page);
    const browsers = ['Control+ArrowDown', 'Control+a', 'Meta+ArrowDown', 'Alt+ArrowLeft', 'Alt+d'];
    for (const key of browsers) await page.keyboard.press(key);
    assert.equal((await idle(page)).waits, waits);
    assert.equal(await canvasDiffers(page, menu), null);
    const programs = ['F1', 'Space', 'PageUp', 'a', 'ArrowDown'];
    for (const key of programs) {
        await page.keyboard.press(key);
        await idle(page);
    }
    assert.equal((await idle(page)).waits, waits + programs.length);
    assert.deepEqual(await page.evaluate(() => window.keyDefaults),
                     [true, ...browsers.map(() => false), ...programs.map(() => true)]);
    // Tab and Shift+Tab are the browser's, moving the focus, in every engine
    // (WebKitGTK names Shift+Tab by its code alone).
    const before = await page.evaluate(() => [window.nascoraProbe.waits, window.keyDefaults.length]);
    const outcome = async (key) => {
        await page.evaluate(() => document.getElementById('screen').focus());
        await page.keyboard.press(key);
        await idle(page);
        return page.evaluate(() => [window.nascoraProbe.waits, window.keyDefaults.at(-1)]);
    };
    const [tabWaits, tabKept] = await outcome('Tab');
    const [shiftTabWaits, shiftTabKept] = await outcome('Shift+Tab');
    assert.deepEqual([tabKept, shiftTabKept], [false, false], 'Tab and Shift+Tab left to the browser');
    assert.deepEqual([tabWaits, shiftTabWaits], [before[0], before[0]], 'neither reaches the program');
    assert.deepEqual(await page.pageErrors(), []);
    await page.close();
});
