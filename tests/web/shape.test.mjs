// The picture's shape on screens of several sizes and pixel densities: the
// canvas covers the browser window in device pixels, the page is shown at
// 4:3, as large as fits, centred between black borders, and every page
// pixel's centre shows its exact colour. Checked on screenshots, which show
// what a person sees.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { headless, idle, needSite, openPage, readScreenshot, start } from './lib.mjs';
import { checkScreen } from './screen_check.mjs';

needSite();
let env, title;
before(async () => {
    env = await start();
    [title] = headless('').pictures;
});
after(async () => { await env.done(); });

// After a rendered frame: the browser may put the canvas on the screen a
// little after the page drew it.
async function screen(page) {
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    return readScreenshot(await page.screenshot({ scale: 'device' }));
}

const VIEWPORTS = [[640, 480], [1280, 960], [1366, 768], [1920, 1080]];

for (const scale of [1, 2]) {
    test(`viewports at devicePixelRatio ${scale}`, async () => {
        for (const [width, height] of VIEWPORTS) {
            const page = await openPage(env, { width, height, scale });
            await idle(page);
            const canvas = await page.evaluate(() => {
                const c = document.getElementById('screen');
                return [c.width, c.height];
            });
            assert.deepEqual(canvas, [width * scale, height * scale], `${width}x${height}: canvas in device pixels`);
            const shot = await screen(page);
            assert.deepEqual([shot.width, shot.height], [width * scale, height * scale]);
            const area = checkScreen(shot, title);
            assert.equal(Math.abs(area.w * 3 - area.h * 4) <= 3, true, `${width}x${height}: ${area.w}x${area.h} is not 4:3`);
            await page.context().close();
        }
    });
}

test('the picture follows a resize and keeps answering keys', async () => {
    const page = await openPage(env, { width: 1280, height: 960 });
    await idle(page);
    const [, menu] = headless('Enter').pictures;
    for (const [width, height] of [[1100, 720], [700, 800], [2000, 1500]]) {
        await page.setViewportSize({ width, height });
        // The size is taken up before the next frame is drawn.
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        checkScreen(await screen(page), title);
    }
    await page.keyboard.press('Enter');
    await idle(page);
    checkScreen(await screen(page), menu);
    await page.context().close();
});
