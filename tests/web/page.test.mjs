// SPDX-License-Identifier: MIT
// The page around the program: the beep on the audio clock, silence without
// WebAudio, the end and a fresh start, the canvas's focus, keys that belong
// to the browser, full screen, and a browser without WebAssembly.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { canvasDiffers, headless, idle, needSite, openPage, playScript, start } from './lib.mjs';

needSite();
let env;
before(async () => { env = await start(); });
after(async () => { await env.done(); });

// Renders the page's own beep graph offline for the length the page
// scheduled, and measures the sound by its zero crossings.
function renderBeep({ hz, seconds }) {
    const rate = 48000, lead = 0.05;
    const context = new OfflineAudioContext(1, Math.ceil(rate * (lead + seconds + 0.05)), rate);
    NascoraPage.soundOn(context, hz, lead).stop(lead + seconds);
    return context.startRendering().then((buffer) => {
        const samples = buffer.getChannelData(0);
        let first = -1, last = -1, crossings = 0, peak = 0;
        for (let i = 0; i < samples.length; ++i) {
            if (samples[i] === 0) continue;
            if (first < 0) first = i;
            last = i;
            peak = Math.max(peak, Math.abs(samples[i]));
        }
        for (let i = first + 1; i <= last; ++i) if ((samples[i - 1] < 0) !== (samples[i] < 0)) ++crossings;
        const length = (last - first + 1) / rate;
        return { ms: length * 1000, hz: crossings / 2 / length, peak };
    });
}

test('a refused key beeps 4000 Hz for 100 ms on the audio clock', async () => {
    const page = await openPage(env);
    await playScript(page, 'Enter Esc');
    const tones = await page.evaluate(() => window.nascoraProbe.tones);
    assert.equal(tones.length, 1);
    const [{ hz, start, stop, endKnownAt }] = tones;
    assert.equal(hz, 4000);
    assert.ok(Math.abs(stop - start - 0.1) < 1e-9, `scheduled for ${(stop - start) * 1000} ms`);
    // Its end was put on the audio clock as the delay began, not when the
    // program came back from it, which may be late.
    assert.ok(stop - endKnownAt > 0.05, `the end was scheduled ${(stop - endKnownAt) * 1000} ms ahead`);
    const heard = await page.evaluate(renderBeep, { hz, seconds: stop - start });
    assert.ok(Math.abs(heard.ms - 100) < 0.1, `sounds ${heard.ms} ms`);
    assert.ok(Math.abs(heard.hz - 4000) < 20, `sounds at ${heard.hz} Hz`);
    assert.ok(heard.peak > 0.05 && heard.peak < 0.3, `peak ${heard.peak}: not a moderate volume`);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('without WebAudio the program goes on silently', async () => {
    const page = await openPage(env, { init: () => { delete window.AudioContext; delete window.webkitAudioContext; } });
    await playScript(page, 'Enter Esc Down End Enter Space');
    assert.deepEqual(await page.evaluate(() => window.nascoraProbe.tones), []);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('the end says so in the page, and a key starts a fresh run from the title', async () => {
    const page = await openPage(env);
    // The first run leaves the husband's birthday changed.
    const state = await playScript(page, 'Enter Down Right Right End Enter Space');
    assert.equal(state.exitCode, 1);
    const note = page.locator('#note');
    assert.equal(await note.isVisible(), true);
    assert.match(await note.textContent(), /ended.*key to start it again/);
    assert.equal(await page.locator('#screen').isVisible(), false);
    // Ctrl and modifier keys alone do not start it again.
    await page.keyboard.press('Control+b');
    await page.keyboard.press('Shift');
    assert.equal((await idle(page)).ended, true);
    await page.keyboard.press('x');
    const again = await idle(page);
    assert.deepEqual([again.ended, again.runs], [false, 2]);
    assert.equal(await note.isVisible(), false);
    // A fresh menu: the values of the first run are gone.
    await playScript(page, 'Enter Down');
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('waiting costs nothing: the program sleeps and nothing is drawn until a key comes', async () => {
    const page = await openPage(env);
    await idle(page);
    const counts = () => page.evaluate(() => [window.nascoraProbe.wakes, window.nascoraProbe.pictures]);
    const before = await counts();
    await page.waitForTimeout(500);
    assert.deepEqual(await counts(), before);
    await page.keyboard.press('Enter');
    await idle(page);
    const [wakes, pictures] = await counts();
    assert.deepEqual([wakes - before[0], pictures > before[1]], [1, true]);
    await page.context().close();
});

// The focus is on the screen's widget for a screen reader (the title's,
// on load), which a click on the picture gives it back to.
test('the screen\'s widget has the focus on load and after a click on the picture', async () => {
    const page = await openPage(env);
    await idle(page);
    const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
    assert.equal(await focused(), 'text');
    await page.evaluate(() => document.activeElement.blur());
    assert.notEqual(await focused(), 'text');
    await page.mouse.click(320, 240);
    assert.equal(await focused(), 'text');
    await page.context().close();
});

// What the page did with each key but the modifiers themselves: whether its
// default action was prevented.
function watchDefaults() {
    window.keyDefaults = [];
    window.addEventListener('keydown', (event) => {
        if (!['Control', 'Meta', 'Alt', 'Shift'].includes(event.key)) window.keyDefaults.push(event.defaultPrevented);
    });
}

test('the program\'s keys are kept from the browser; Tab, F5 and Ctrl, Meta and Alt keys are not the program\'s', async () => {
    const page = await openPage(env, { init: watchDefaults });
    const [, menu] = headless('Enter').pictures;
    await idle(page);
    await page.keyboard.press('Enter');
    const { waits } = await idle(page);
    const browsers = ['Control+ArrowDown', 'Control+a', 'Meta+ArrowDown', 'Alt+ArrowLeft', 'Alt+d', 'Tab', 'Shift+Tab',
                      'F5', 'Shift+F5', 'Control+r', 'Control+Shift+R'];
    for (const key of browsers) await page.keyboard.press(key);
    // None of them reached the program: it still waits where it waited,
    // showing what it showed.
    assert.equal((await idle(page)).waits, waits);
    assert.equal(await canvasDiffers(page, menu), null);
    // The menu's keys, refused or not, are all kept from the browser.
    const programs = ['F1', 'Space', 'PageUp', 'a', 'ArrowDown'];
    for (const key of programs) {
        await page.keyboard.press(key);
        await idle(page);
    }
    assert.equal((await idle(page)).waits, waits + programs.length);
    assert.deepEqual(await page.evaluate(() => window.keyDefaults),
                     [true, ...browsers.map(() => false), ...programs.map(() => true)]);
    await page.context().close();
});

test('Alt+Enter and a double click switch full screen, and the program sees neither', async () => {
    const page = await openPage(env);
    const [, menu, down] = headless('Enter Down').pictures;
    await idle(page);
    await page.keyboard.press('Enter');
    await idle(page);
    const full = () => page.evaluate(() => document.fullscreenElement !== null);
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    assert.equal(await canvasDiffers(page, menu), null);
    await page.mouse.dblclick(320, 240);
    await page.waitForFunction(() => document.fullscreenElement === null);
    assert.equal(await full(), false);
    await page.keyboard.press('ArrowDown');
    await idle(page);
    assert.equal(await canvasDiffers(page, down), null);
    await page.context().close();
});

test('a browser without WebAssembly gets a plain message', async () => {
    const page = await openPage(env, { init: () => { delete window.WebAssembly; } });
    const note = page.locator('#note');
    await note.waitFor();
    assert.match(await note.textContent(), /needs WebAssembly/);
    assert.equal(await page.locator('#screen').isVisible(), false);
    assert.equal(await page.title(), 'Nascora');
    await page.context().close();
});
