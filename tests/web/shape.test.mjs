// SPDX-License-Identifier: MIT
// The picture's shape on screens of several sizes and pixel densities: the
// canvas covers the browser window but for the keys line under it, in
// device pixels; the page is shown inside it at 4:3, as large as fits,
// centred between black borders, and every page pixel's centre shows its
// exact colour. Checked on screenshots, which show what a person sees.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { KEYS_LINE, headless, idle, needSite, openPage, readScreenshot, start } from './lib.mjs';
import { checkScreen } from './screen_check.mjs';

needSite();
let env, title;
before(async () => {
    env = await start();
    [title] = headless('').pictures;
});
after(async () => { await env.done(); });

// The canvas's box on the screenshot, in device pixels.
async function canvasBox(page, scale) {
    const box = await page.locator('#screen').boundingBox();
    return { x: Math.round(box.x * scale), y: Math.round(box.y * scale),
             w: Math.round(box.width * scale), h: Math.round(box.height * scale) };
}

// After a rendered frame: the browser may put the canvas on the screen a
// little after the page drew it.
async function screen(page) {
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    return readScreenshot(await page.screenshot({ scale: 'device' }));
}

// The canvas takes the whole window but for the keys line, which has a
// line of its own under it.
async function checkLayout(page, width, height, scale) {
    const box = await canvasBox(page, scale);
    assert.deepEqual(box, { x: 0, y: 0, w: width * scale, h: (height - KEYS_LINE) * scale }, `${width}x${height}: the canvas's box`);
    const line = await page.locator('#keys-hint').boundingBox();
    assert.deepEqual([line.y, line.height, line.width], [height - KEYS_LINE, KEYS_LINE, width], `${width}x${height}: the keys line`);
    const canvas = await page.evaluate(() => {
        const c = document.getElementById('screen');
        return { w: c.width, h: c.height };
    });
    assert.deepEqual(canvas, { w: box.w, h: box.h }, `${width}x${height}: canvas in device pixels`);
    return box;
}

// From the smallest window that shows every page pixel up.
const VIEWPORTS = [[640, 480 + KEYS_LINE], [1280, 960], [1366, 768], [1920, 1080]];

for (const scale of [1, 2]) {
    test(`viewports at devicePixelRatio ${scale}`, async () => {
        for (const [width, height] of VIEWPORTS) {
            const page = await openPage(env, { width, height, scale });
            await idle(page);
            const box = await checkLayout(page, width, height, scale);
            const shot = await screen(page);
            assert.deepEqual([shot.width, shot.height], [width * scale, height * scale]);
            const area = checkScreen(shot, title, box);
            assert.equal(Math.abs(area.w * 3 - area.h * 4) <= 3, true, `${width}x${height}: ${area.w}x${area.h} is not 4:3`);
            await page.context().close();
        }
    });
}

test('the picture follows a resize and keeps answering keys', async () => {
    const page = await openPage(env, { width: 1280, height: 960 });
    await idle(page);
    const [, menu] = headless('Enter').pictures;
    let box;
    for (const [width, height] of [[1100, 720], [700, 800], [2000, 1500]]) {
        await page.setViewportSize({ width, height });
        // The size is taken up before the next frame is drawn.
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        box = await checkLayout(page, width, height, 1);
        checkScreen(await screen(page), title, box);
    }
    await page.keyboard.press('Enter');
    await idle(page);
    checkScreen(await screen(page), menu, box);
    await page.context().close();
});
