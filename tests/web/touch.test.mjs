// SPDX-License-Identifier: MIT
// The page on phones and tablets, in device emulation with touch: the pad's
// place and size, the key scripts played with taps on the pad and again
// with taps and swipes on the picture, compared with the headless program
// at every key wait at every page pixel; a held key's repeats; the pad
// hiding at a physical key; gestures that must not leave or zoom the page.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { canvasDiffers, headless, idle, launchWith, needSite, playScriptWith, start } from './lib.mjs';
import { DEVICES, Finger, box, countKeys, gesturePresser, openDevice, padPresser } from './touch_input.mjs';

needSite();
let env;
before(async () => { env = await start(); });
after(async () => { await env.done(); });

// The window's end-to-end scripts in the keys a thumb has (the pad has no
// Space or F1: Enter is the "any key"), and one whole session.
const SCRIPTS = {
    'title prompt, Esc quits': 'Esc',
    'menu values': 'Enter Down Right Right Down Right Left',
    'instruction window': 'Enter Enter Enter Down',
    'graph cursor': 'Enter Down Right End Up Enter Right Right Left Esc Down',
    'a refused key beeps': 'Enter Esc End Enter Enter',
    'a whole session': 'Enter Down Right Right Down Left Up Up Enter Esc Up Up Enter Right*5 Left*7 Up Esc Enter Home Down Enter Enter End Enter Enter',
};

const PAD_NAMES = ['Left arrow', 'Up arrow', 'Down arrow', 'Right arrow', 'Enter', 'Esc', 'Home', 'End', 'Full screen',
                   'Save picture'];

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
// The distance between two boxes that do not overlap, along the axis that
// parts them most.
const apart = (a, b) => Math.max(b.x - (a.x + a.width), a.x - (b.x + b.width), b.y - (a.y + a.height), a.y - (b.y + b.height));

// The smallest phones too: 320 CSS px wide, and a short screen in portrait.
const SMALL = {
    'iPhone SE': {}, 'iPhone SE landscape': {}, 'Galaxy S5': {}, 'Galaxy S5 landscape': {},
    'Galaxy S5, short': { viewport: { width: 360, height: 420 } },
    'Galaxy S5, 280 px wide': { viewport: { width: 280, height: 653 } },
};

for (const device of [...DEVICES, ...Object.keys(SMALL)]) {
    test(`${device}: the pad beside the picture, every key a thumb's size, 8 px apart, named`, async () => {
        const [name, options] = SMALL[device] ? [device.replace(/,.*/, ''), SMALL[device]] : [device, {}];
        const page = await openDevice(env, name, { contextOptions: options });
        await idle(page);
        // The save key comes with the page's later part.
        await page.waitForFunction(() => window.NascoraLater === true);
        assert.equal(await page.locator('#pad').isVisible(), true, 'the pad shows on a touch screen');
        const viewport = page.viewportSize();
        const screen = await box(page, '#screen');
        const keys = [];
        for (const name of PAD_NAMES) {
            const button = page.getByRole('button', { name, exact: true });
            assert.equal(await button.count(), 1, `one key named "${name}"`);
            keys.push({ name, rect: await button.boundingBox() });
        }
        for (const { name, rect } of keys) {
            assert.ok(rect.width >= 48 && rect.height >= 48, `${name}: ${rect.width} x ${rect.height}`);
            assert.ok(!overlaps(rect, screen), `${name} lies over the picture`);
            assert.ok(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= viewport.width && rect.y + rect.height <= viewport.height,
                      `${name} is off the screen`);
        }
        for (let i = 0; i < keys.length; ++i)
            for (let j = i + 1; j < keys.length; ++j)
                assert.ok(apart(keys[i].rect, keys[j].rect) >= 8, `${keys[i].name} and ${keys[j].name} are closer than 8 px`);
        // Portrait: the picture across the whole width above the pad;
        // landscape: the cross left of it, Enter right of it.
        const cross = await box(page, '#pad-cross'), enter = keys.find((key) => key.name === 'Enter').rect;
        if (viewport.height > viewport.width) {
            assert.equal(screen.width, viewport.width);
            assert.ok(cross.y >= screen.y + screen.height && enter.y >= screen.y + screen.height);
        } else {
            assert.ok(cross.x + cross.width <= screen.x && enter.x >= screen.x + screen.width);
        }
        // The canvas is in device pixels at its box's size.
        const [w, h, ratio] = await page.evaluate(() => {
            const canvas = document.getElementById('screen');
            return [canvas.width, canvas.height, devicePixelRatio];
        });
        assert.ok(Math.abs(w - screen.width * ratio) <= 1 && Math.abs(h - screen.height * ratio) <= 1,
                  `canvas ${w} x ${h} for a box of ${screen.width} x ${screen.height} at ${ratio}`);
        assert.deepEqual(page.errors, []);
        await page.context().close();
    });
}

for (const [name, script] of Object.entries(SCRIPTS)) {
    test(`taps on the pad, ${name}: ${script}`, async () => {
        const oracle = headless(script);
        for (const device of DEVICES) {
            const page = await openDevice(env, device);
            await playScriptWith(page, script, padPresser(page), oracle).catch((error) => {
                error.message = `${device}: ${error.message}`;
                throw error;
            });
            assert.deepEqual(page.errors, []);
            await page.context().close();
        }
    });
}

for (const [name, script] of Object.entries(SCRIPTS)) {
    test(`taps and swipes on the picture, ${name}: ${script}`, async () => {
        const oracle = headless(script);
        for (const device of DEVICES) {
            const page = await openDevice(env, device);
            await playScriptWith(page, script, gesturePresser(page), oracle).catch((error) => {
                error.message = `${device}: ${error.message}`;
                throw error;
            });
            assert.deepEqual(page.errors, []);
            await page.context().close();
        }
    });
}

// Headless Chromium lets sound start without a gesture unless told to
// hold it back until one, as browsers on phones do.
test('the beep sounds on a phone: a touch lets the sound start, as a key does', async () => {
    const browser = await launchWith(['--autoplay-policy=user-gesture-required']);
    try {
        const page = await openDevice({ ...env, browser }, 'Pixel 7');
        await playScriptWith(page, 'Enter Esc', padPresser(page));
        const tones = await page.evaluate(() => window.nascoraProbe.tones);
        assert.deepEqual(tones.map((tone) => [tone.hz, Math.round((tone.stop - tone.start) * 1000)]), [[4000, 100]]);
        assert.deepEqual(page.errors, []);
    } finally {
        await browser.close();
    }
});

// On the graph, where each Right steps the cursor a day with nothing
// flushed, so that every repeat shows in the picture.
const TO_GRAPH = 'Enter End Up Enter';

test('a held pad key repeats after 500 ms, then 30 times a second', async () => {
    const page = await openDevice(env, 'Pixel 7');
    const finger = new Finger(page);
    await playScriptWith(page, TO_GRAPH, padPresser(page, finger));
    await countKeys(page);
    const right = await box(page, '#pad button[data-key="ArrowRight"]');
    const x = right.x + right.width / 2, y = right.y + right.height / 2;
    // Held for less than the delay: one key.
    await finger.down(x, y);
    await page.waitForTimeout(300);
    await finger.up();
    await idle(page);
    assert.deepEqual(await page.evaluate(() => window.keysPressed), ['ArrowRight']);
    assert.equal(await page.locator('#pad button.pressed').count(), 0);
    // Held for 1.5 s: the key, a repeat at 0.5 s and 30 in the second after.
    await finger.down(x, y);
    assert.equal(await page.locator('#pad button.pressed').count(), 1, 'a held key looks pressed');
    const since = Date.now();
    await page.waitForTimeout(1500);
    await finger.up();
    const held = Date.now() - since;
    await idle(page);
    const pressed = (await page.evaluate(() => window.keysPressed)).length - 1;
    const expected = 1 + 1 + Math.floor(((held - 500) * 30) / 1000);
    assert.ok(pressed >= 28 && pressed <= expected + 2, `${pressed} keys for ${held} ms held (about ${expected})`);
    await page.waitForTimeout(200);
    assert.equal((await page.evaluate(() => window.keysPressed)).length - 1, pressed, 'the repeats stop when the key is let go');
    // Every one of them reached the program, as the headless program shows.
    const { pictures } = headless(`${TO_GRAPH} Right Right*${pressed}`);
    assert.equal(await canvasDiffers(page, pictures.at(-1)), null);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('the pad hides at a physical key, shows again at a touch; touches never switch full screen', async () => {
    const page = await openDevice(env, 'Pixel 7');
    const finger = new Finger(page);
    const [, menu, down] = headless('Enter Down').pictures;
    await idle(page);
    const pad = page.locator('#pad');
    await page.keyboard.press('Enter');
    await idle(page);
    assert.equal(await pad.isVisible(), false);
    // The picture takes the room and stays exact.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    assert.equal(await canvasDiffers(page, menu), null);
    // A touch off the picture brings the pad back and is no key.
    const viewport = page.viewportSize();
    await finger.tap(viewport.width / 2, viewport.height - 4);
    assert.equal(await pad.isVisible(), true);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    assert.equal(await canvasDiffers(page, menu), null);
    // A swipe and a double tap on the picture are a Down and two Enters,
    // and full screen stays off.
    await gesturePresser(page, finger)('ArrowDown');
    await idle(page);
    assert.equal(await canvasDiffers(page, down), null);
    const screen = await box(page, '#screen');
    await finger.tap(screen.x + screen.width / 2, screen.y + screen.height / 2);
    await finger.tap(screen.x + screen.width / 2, screen.y + screen.height / 2);
    await idle(page);
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    const { pictures } = headless('Enter Down Enter Enter');
    assert.equal(await canvasDiffers(page, pictures.at(-1)), null);
    // Full screen is the pad's button.
    await page.getByRole('button', { name: 'Full screen' }).tap();
    await page.waitForFunction(() => document.fullscreenElement !== null);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('swipes from the edges and long drags neither leave nor scroll the page', async () => {
    const page = await openDevice(env, 'Pixel 7 landscape');
    const finger = new Finger(page);
    await idle(page);
    const where = await page.evaluate(() => [location.href, history.length, scrollX, scrollY]);
    const { width, height } = page.viewportSize();
    await finger.swipe(1, height / 2, width * 0.6, 0, 10);
    await finger.swipe(width - 1, height / 2, -width * 0.6, 0, 10);
    await finger.swipe(width / 2, 1, 0, height * 0.8, 10);
    await page.waitForTimeout(300);
    assert.deepEqual(await page.evaluate(() => [location.href, history.length, scrollX, scrollY]), where);
    assert.equal(await page.evaluate(() => getComputedStyle(document.documentElement).overscrollBehaviorX), 'none');
    for (const selector of ['#screen', '#pad-cross', '#pad-actions'])
        assert.equal(await page.evaluate((s) => getComputedStyle(document.querySelector(s)).touchAction, selector), 'pinch-zoom');
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

// On the menu's husband's month, where each Right or Left changes it.
const TO_MONTH = 'Enter Down';

test('a drag on the picture scrubs: one arrow per 12 px after the first', async () => {
    const page = await openDevice(env, 'iPad (gen 7)');
    const finger = new Finger(page);
    await playScriptWith(page, TO_MONTH, padPresser(page, finger));
    await countKeys(page);
    const screen = await box(page, '#screen');
    const x = screen.x + screen.width / 2, y = screen.y + screen.height / 2;
    // 24 px for the first key, then 12 px a key: 24 + 10 x 12 = 144 px right,
    // then 36 px back, which is three keys left.
    await finger.down(x, y);
    for (let dx = 4; dx <= 144; dx += 4) await finger.move(x + dx, y);
    for (let dx = 140; dx >= 108; dx -= 4) await finger.move(x + dx, y);
    await finger.up();
    await idle(page);
    const keys = await page.evaluate(() => window.keysPressed);
    assert.deepEqual(keys, [...Array(11).fill('ArrowRight'), ...Array(3).fill('ArrowLeft')]);
    const { pictures } = headless(`${TO_MONTH} Right*11 Left*3`);
    assert.equal(await canvasDiffers(page, pictures.at(-1)), null);
    // A second finger makes a pinch, not a key.
    await page.evaluate(() => { window.keysPressed.length = 0; });
    await finger.send('touchStart', [{ x, y }]);
    await finger.send('touchStart', [{ x, y }, { x: x + 50, y: y + 50 }]);
    await finger.send('touchMove', [{ x: x - 40, y: y - 40 }, { x: x + 90, y: y + 90 }]);
    await finger.send('touchEnd', []);
    assert.deepEqual(await page.evaluate(() => window.keysPressed), []);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

// The picture as shown in a box of CSS pixels: 4:3, as large as fits.
const shownWidth = (rect) => Math.min(rect.width, (rect.height * 4) / 3);

test('the picture is as large as the phone allows both ways round, with no large empty band', async () => {
    for (const device of ['iPhone SE', 'Galaxy S5', 'Pixel 7']) {
        const widths = [];
        for (const name of [device, `${device} landscape`]) {
            const page = await openDevice(env, name);
            await idle(page);
            widths.push(shownWidth(await box(page, '#screen')));
            if (!name.endsWith('landscape')) {
                // Upright: what stays empty between the keys line and the pad.
                const hint = await box(page, '#touch-hint'), cross = await box(page, '#pad-cross');
                const band = cross.y - (hint.y + hint.height);
                assert.ok(band <= page.viewportSize().height * 0.2, `${name}: a band of ${band} px`);
            }
            await page.context().close();
        }
        assert.ok(widths[1] >= widths[0], `${device}: ${widths[1]} px wide sideways, ${widths[0]} upright`);
    }
});
