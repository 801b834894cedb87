// SPDX-License-Identifier: MIT
// The picture's shape in one engine (NASCORA_WEB_ENGINE) at pixel ratios 1
// and 2: the canvas covers the viewport but for the keys line under it, in
// device pixels, and a screenshot,
// taken once the browser has drawn a frame, shows the title at 4:3, as
// large as fits, centred between black borders, every page pixel's centre
// in its exact colour.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { KEYS_LINE, headless, idle, readScreenshot } from '../lib.mjs';
import { checkScreen } from '../screen_check.mjs';
import { ENGINE, frame, needEngine, startEngine } from './engine.mjs';

needEngine();
let env, title, menu;
before(async () => {
    env = await startEngine();
    [title, menu] = headless('Enter').pictures;
});
after(async () => { await env.done(); });

const VIEWPORTS = [[640, 480 + KEYS_LINE], [1366, 768], [1920, 1080]];

async function screen(page) {
    await frame(page);
    return readScreenshot(await page.shot());
}

for (const scale of [1, 2]) {
    test(`${ENGINE}: viewports at devicePixelRatio ${scale}`, async () => {
        for (const [width, height] of VIEWPORTS) {
            const page = await env.open({ width, height, scale });
            await idle(page);
            const canvas = await page.evaluate(() => {
                const c = document.getElementById('screen');
                return [c.width, c.height, window.devicePixelRatio];
            });
            const box = { x: 0, y: 0, w: width * scale, h: (height - KEYS_LINE) * scale };
            assert.deepEqual(canvas, [box.w, box.h, scale], `${width}x${height}: canvas in device pixels`);
            const shot = await screen(page);
            assert.deepEqual([shot.width, shot.height], [width * scale, height * scale]);
            const area = checkScreen(shot, title, box);
            assert.equal(Math.abs(area.w * 3 - area.h * 4) <= 3, true, `${width}x${height}: ${area.w}x${area.h} is not 4:3`);
            if (width === 640) {
                await page.keyboard.press('Enter');
                await idle(page);
                checkScreen(await screen(page), menu, box);
            }
            assert.deepEqual(await page.pageErrors(), []);
            await page.close();
        }
    });
}
