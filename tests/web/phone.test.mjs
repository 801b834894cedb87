// SPDX-License-Identifier: MIT
// What a phone user expects of the page, played by touch in device
// emulation: the picture saved at 1280 x 960 by the window's sharp rule,
// pixel for pixel; the graph's cursor under the finger; Back as Esc in the
// installed app; a first-use hint; the screen kept on; a tick at a press;
// the install dialog's pictures, which are the page as the app shows it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';

import { join } from 'node:path';

import { APP_SCALE, APP_SCRIPT, APP_VIEWS, appCanvasBox, openAppView } from './app_view.mjs';
import { HEIGHT, SITE, WIDTH, canvasDiffers, headless, idle, needSite, pictureArea, playScriptWith, readScreenshot, start } from './lib.mjs';
import { checkScreen } from './screen_check.mjs';
import { Finger, box, countKeys, openDevice, padPresser } from './touch_input.mjs';

needSite();
const SCALE = process.env.NASCORA_SHARP_SCALE ?? '';
let env;
before(async () => { env = await start(); });
after(async () => { await env.done(); });

// The headless program's page scaled by the window's own code.
function sharpScaled(indices, w, h) {
    const run = spawnSync(SCALE, [String(w), String(h)], { input: Buffer.from(indices), maxBuffer: 64 << 20 });
    assert.equal(run.status, 0, String(run.stderr));
    return run.stdout;
}

const TO_GRAPH = 'Enter End Up Enter';
const later = (page) => page.waitForFunction(() => window.NascoraLater === true, null, { timeout: 30_000 });

test('the save key gives the picture at 1280 x 960, the window\'s pixels, named for the moment', { skip: !SCALE && 'no nascora-sharp-scale' }, async () => {
    for (const [device, script] of [['Pixel 7', `${TO_GRAPH} Right*40`], ['iPhone SE landscape', 'Enter Down Enter']]) {
        const page = await openDevice(env, device);
        const oracle = headless(script);
        await playScriptWith(page, script, padPresser(page), oracle);
        await later(page);
        // No system share sheet for files here: the key downloads.
        const save = page.getByRole('button', { name: 'Save picture' });
        assert.equal(await save.isVisible(), true);
        const rect = await save.boundingBox();
        const [download] = await Promise.all([page.waitForEvent('download'),
                                              new Finger(page).tap(rect.x + rect.width / 2, rect.y + rect.height / 2)]);
        assert.match(download.suggestedFilename(), /^nascora-\d{8}-\d{6}\.png$/);
        const png = readScreenshot(readFileSync(await download.path()));
        assert.deepEqual([png.width, png.height], [1280, 960]);
        const expected = sharpScaled(oracle.pictures.at(-1), 1280, 960);
        let wrong = 0, first = '';
        for (let y = 0; y < 960; ++y)
            for (let x = 0; x < 1280; ++x) {
                const at = (y * 1280 + x) * 3;
                const want = (expected[at] << 16) | (expected[at + 1] << 8) | expected[at + 2];
                if (png.rgb(x, y) !== want && !wrong++) first = `(${x},${y}) ${png.rgb(x, y).toString(16)} not ${want.toString(16)}`;
            }
        assert.equal(wrong, 0, `${device}: ${wrong} pixels differ, first ${first}`);
        // Saving is no key: the program still shows its picture.
        assert.equal(await canvasDiffers(page, oracle.pictures.at(-1)), null);
        assert.deepEqual(page.errors, []);
        await page.context().close();
    }
});

test('Ctrl+F5 with a keyboard saves the picture too, and is no key of the program\'s', async () => {
    const page = await openDevice(env, 'iPad (gen 7)');
    await idle(page);
    await later(page);
    await countKeys(page);
    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+F5')]);
    assert.match(download.suggestedFilename(), /^nascora-\d{8}-\d{6}\.png$/);
    assert.deepEqual(await page.evaluate(() => window.keysPressed), []);
    assert.equal((await idle(page)).waits, 1);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('on the end screen a tap on the save key saves one picture, named for the local moment, and starts nothing', async () => {
    const page = await openDevice(env, 'Pixel 7', { contextOptions: { timezoneId: 'Europe/Berlin' } });
    await page.clock.setFixedTime(new Date('2024-03-05T07:08:09+01:00'));
    const finger = new Finger(page);
    await idle(page);
    await later(page);
    await playScriptWith(page, 'Esc', padPresser(page, finger));
    const ended = await idle(page);
    assert.equal(ended.ended, true);
    const downloads = [];
    page.on('download', (download) => downloads.push(download));
    const rect = await box(page, '#pad-save');
    const [download] = await Promise.all([page.waitForEvent('download'),
                                          finger.tap(rect.x + rect.width / 2, rect.y + rect.height / 2)]);
    assert.equal(download.suggestedFilename(), 'nascora-20240305-070809.png');
    // Time for a second download or a new run, were either to follow.
    await page.waitForTimeout(1000);
    const state = await idle(page);
    assert.deepEqual([state.ended, state.runs, downloads.length], [true, ended.runs, 1]);
    // The picture's tap is the one that starts it again.
    const screen = await box(page, '#note');
    await finger.tap(screen.x + screen.width / 2, screen.y + screen.height / 2);
    assert.deepEqual(await idle(page).then((again) => [again.ended, again.runs]), [false, ended.runs + 1]);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

// Where page column `column` is on the screen, in CSS pixels: the
// picture's place on the canvas worked out apart from the page's code, so
// that a wrong place on the page's side does not move the finger with it.
async function columnX(page, column) {
    const rect = await box(page, '#screen');
    const [w, h] = await page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]);
    const area = pictureArea(w, h);
    return rect.x + ((area.x + ((column + 0.5) * area.w) / WIDTH) * rect.width) / w;
}

const settled = (page) => page.waitForFunction(() => !window.nascoraProbe.following && window.nascoraProbe.waitingForKey,
                                               null, { timeout: 60_000 });

test('on the graph a drag takes the cursor to the day under the finger, in one stroke, none left over', async () => {
    for (const device of ['Pixel 7', 'Pixel 7 landscape', 'iPhone SE', 'iPad (gen 7)']) {
        const page = await openDevice(env, device);
        const finger = new Finger(page);
        await playScriptWith(page, TO_GRAPH, padPresser(page, finger));
        const rect = await box(page, '#screen');
        const y = rect.y + (rect.height * 150) / HEIGHT;
        // From the cursor's first column (137) across most of the year, a
        // burst of moves, then back a little; the finger lifts on column 420.
        await countKeys(page);
        await finger.down(await columnX(page, 137), y);
        for (const column of [150, 200, 300, 480, 470, 420]) await finger.move(await columnX(page, column), y);
        await finger.up();
        await settled(page);
        const keys = await page.evaluate(() => window.keysPressed);
        const net = keys.filter((key) => key === 'ArrowRight').length - keys.filter((key) => key === 'ArrowLeft').length;
        assert.equal(net, 420 - 137, `${device}: ${keys.length} keys`);
        // As many as the way the cursor went: nothing beyond, nothing lost.
        assert.ok(keys.length <= 480 - 137 + 480 - 420, `${device}: ${keys.length} keys`);
        const { pictures } = headless(`${TO_GRAPH} Right*${420 - 137}`);
        assert.equal(await canvasDiffers(page, pictures.at(-1)), null, device);
        // Back to the left edge past the graph: the first day.
        await finger.down(await columnX(page, 420), y);
        await finger.move(await columnX(page, 300), y);
        await finger.move(rect.x + 2, y);
        await finger.up();
        await settled(page);
        assert.equal(await canvasDiffers(page, headless(TO_GRAPH).pictures.at(-1)), null, device);
        assert.deepEqual(page.errors, []);
        await page.context().close();
    }
});

test('on the graph the cursor follows a drag from its first 10 px', async () => {
    for (const device of ['Pixel 7', 'iPhone SE landscape']) {
        const page = await openDevice(env, device);
        const finger = new Finger(page);
        await playScriptWith(page, TO_GRAPH, padPresser(page, finger));
        const rect = await box(page, '#screen');
        const y = rect.y + (rect.height * 150) / HEIGHT;
        // The finger goes down on column 300 (the cursor is on 137) and
        // moves right in steps of 2 px to the last column within 9.5 px.
        const from = await columnX(page, 300);
        const perColumn = ((await columnX(page, 400)) - from) / 100;
        const to = 300 + Math.floor(9.5 / perColumn);
        await countKeys(page);
        await finger.down(from, y);
        for (let dx = 2; dx < 9; dx += 2) await finger.move(from + dx, y);
        await finger.move(await columnX(page, to), y);
        await finger.up();
        await settled(page);
        const keys = await page.evaluate(() => window.keysPressed);
        assert.deepEqual(keys, Array(to - 137).fill('ArrowRight'), `${device}: ${keys.length} keys`);
        assert.equal(await canvasDiffers(page, headless(`${TO_GRAPH} Right*${to - 137}`).pictures.at(-1)), null, device);
        await page.context().close();
    }
});

test('on the menu a sideways drag keeps its step of 12 px a key', async () => {
    const page = await openDevice(env, 'Pixel 7');
    const finger = new Finger(page);
    await playScriptWith(page, 'Enter Down', padPresser(page, finger));
    await countKeys(page);
    const rect = await box(page, '#screen');
    const x = rect.x + rect.width / 3, y = rect.y + rect.height / 2;
    await finger.down(x, y);
    for (let dx = 4; dx <= 72; dx += 4) await finger.move(x + dx, y);
    await finger.up();
    await idle(page);
    // 24 px, then 4 steps of 12.
    assert.deepEqual(await page.evaluate(() => window.keysPressed), Array(5).fill('ArrowRight'));
    assert.equal(await canvasDiffers(page, headless('Enter Down Right*5').pictures.at(-1)), null);
    await page.context().close();
});

test('in the installed app Back is Esc, and closes the app only where Esc ends the program', async () => {
    const page = await openDevice(env, 'Pixel 7', { url: `${env.server.url}?app` });
    const finger = new Finger(page);
    await playScriptWith(page, 'Enter Enter', padPresser(page, finger));
    await later(page);
    const start = await page.evaluate(() => history.length);
    // On the instruction window, Back is the key that closes it; on the
    // graph, Esc back to the menu.
    await page.evaluate(() => new Promise((done) => { addEventListener('popstate', () => setTimeout(done, 0), { once: true }); history.back(); }));
    await idle(page);
    assert.equal(await canvasDiffers(page, headless('Enter Enter Esc').pictures.at(-1)), null);
    for (const key of ['ArrowUp', 'ArrowUp', 'Enter']) {
        await padPresser(page, finger)(key);
        await idle(page);
    }
    await page.evaluate(() => new Promise((done) => { addEventListener('popstate', () => setTimeout(done, 0), { once: true }); history.back(); }));
    await idle(page);
    assert.equal(await canvasDiffers(page, headless('Enter Enter Esc Up Up Enter Esc').pictures.at(-1)), null);
    assert.equal(await page.evaluate(() => history.length), start, 'Back is armed again, no entry more');
    assert.equal(await page.evaluate(() => history.state && history.state.nascoraBack), true);
    assert.equal(page.url(), `${env.server.url}?app`);
    assert.deepEqual(page.errors, []);
    await page.context().close();
    // At the title's prompt Back is Esc, which ends the program: the entry
    // is not put back.
    const title = await openDevice(env, 'Pixel 7', { url: `${env.server.url}?app` });
    await idle(title);
    await later(title);
    await title.evaluate(() => new Promise((done) => { addEventListener('popstate', () => setTimeout(done, 0), { once: true }); history.back(); }));
    assert.equal((await idle(title)).ended, true);
    assert.equal(await title.evaluate(() => history.state), null);
    await title.context().close();
    // In a browser's tab the page keeps no entry of its own.
    const tab = await openDevice(env, 'Pixel 7');
    await idle(tab);
    await later(tab);
    assert.equal(await tab.evaluate(() => history.state), null);
    await tab.context().close();
});

// What the page asked of the system: wake locks and vibrations.
const SPY = () => {
    window.spied = { locks: 0, released: 0, vibrations: [] };
    navigator.vibrate = (ms) => { window.spied.vibrations.push(ms); return true; };
    Object.defineProperty(navigator, 'wakeLock', { value: { request: async () => {
        window.spied.locks++;
        const sentinel = new EventTarget();
        sentinel.release = async () => { window.spied.released++; sentinel.dispatchEvent(new Event('release')); };
        return sentinel;
    } } });
};

test('a first-use hint over the keys line goes at the first key; the screen is kept on until the end; a press ticks', async () => {
    const page = await openDevice(env, 'Pixel 7', { init: SPY });
    await idle(page);
    const line = page.locator('#page-line');
    await line.waitFor({ timeout: 30_000 });
    assert.match(await line.textContent(), /Tap the picture/);
    const [hint, screen] = [await box(page, '#page-line'), await box(page, '#screen')];
    assert.ok(hint.y >= screen.y + screen.height, 'the hint lies over the picture');
    await later(page);
    assert.deepEqual(await page.evaluate(() => [window.spied.locks, window.spied.released]), [1, 0]);
    await playScriptWith(page, 'Esc', padPresser(page));
    assert.equal(await line.isVisible(), false);
    assert.deepEqual(await page.evaluate(() => window.spied), { locks: 1, released: 1, vibrations: [10] });
    // A new run keeps the screen on again; the hint is not shown twice.
    await new Finger(page).tap(10, 10);
    await idle(page);
    assert.deepEqual(await page.evaluate(() => [window.spied.locks, window.spied.released]), [2, 1]);
    await page.reload();
    await idle(page);
    await later(page);
    assert.equal(await line.isVisible(), false);
    await page.context().close();
    // Where the system asks for less motion, no tick.
    const still = await openDevice(env, 'Pixel 7', { init: SPY, contextOptions: { reducedMotion: 'reduce' } });
    await playScriptWith(still, 'Enter', padPresser(still));
    assert.deepEqual(await still.evaluate(() => window.spied.vibrations), []);
    await still.context().close();
});

// The pictures are kept in the source (app_screenshots.mjs takes them): one
// of a page laid out anew, or of an older graph, fails here until they are
// taken again.
test('the install dialog\'s pictures are the installed app on a phone: the graph pixel for pixel where the page puts it, the pad\'s keys where they are', async () => {
    const oracle = headless(APP_SCRIPT);
    for (const view of APP_VIEWS) {
        const shot = readScreenshot(readFileSync(join(SITE, view.file)));
        const page = await openAppView(env, view, oracle);
        assert.deepEqual([shot.width, shot.height], [view.viewport.width * APP_SCALE, view.viewport.height * APP_SCALE], view.file);
        checkScreen(shot, oracle.pictures.at(-1), await appCanvasBox(page));
        // Each key's face just under its top border, above its label.
        for (const key of await page.locator('#pad button:visible').all()) {
            const rect = await key.boundingBox();
            const [x, y] = [Math.round((rect.x + rect.width / 2) * APP_SCALE), Math.round((rect.y + 5) * APP_SCALE)];
            assert.equal(shot.rgb(x, y).toString(16), '222222', `${view.file}: ${await key.getAttribute('aria-label')} at (${x},${y})`);
        }
        assert.deepEqual(page.errors, []);
        await page.context().close();
    }
});
