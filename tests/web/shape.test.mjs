// The picture's shape on screens of several sizes and pixel densities: the
// canvas covers the browser window in device pixels, the page is shown at
// 4:3, as large as fits, centred between black borders, and every page
// pixel's centre shows its exact colour. Checked on screenshots, which show
// what a person sees.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { EGA, HEIGHT, WIDTH, centre, headless, idle, needSite, openPage, pictureArea, readScreenshot, start } from './lib.mjs';

needSite();
let env, title;
before(async () => {
    env = await start();
    [title] = headless('').pictures;
});
after(async () => { await env.done(); });

// The screenshot against the title picture: every page pixel's centre, and
// a black border all round the picture area.
function checkScreen(shot, expected) {
    const area = pictureArea(shot.width, shot.height);
    let wrong = 0, first = '';
    for (let y = 0; y < HEIGHT; ++y) {
        const sy = area.y + centre(y, area.h, HEIGHT);
        for (let x = 0; x < WIDTH; ++x) {
            const sx = area.x + centre(x, area.w, WIDTH);
            const want = EGA[expected[y * WIDTH + x]], got = shot.rgb(sx, sy);
            if (got !== want && wrong++ === 0) first = `page pixel (${x},${y}) at (${sx},${sy}) is ${got.toString(16)}, not ${want.toString(16)}`;
        }
    }
    assert.equal(wrong, 0, `${wrong} page pixels differ; the first: ${first}`);
    const border = [];
    for (let y = 0; y < shot.height; y += 7) {
        if (area.x > 0) border.push([0, y], [area.x - 1, y]);
        if (area.x + area.w < shot.width) border.push([area.x + area.w, y], [shot.width - 1, y]);
    }
    for (let x = 0; x < shot.width; x += 7) {
        if (area.y > 0) border.push([x, 0], [x, area.y - 1]);
        if (area.y + area.h < shot.height) border.push([x, area.y + area.h], [x, shot.height - 1]);
    }
    for (const [x, y] of border) assert.equal(shot.rgb(x, y), 0, `border pixel (${x},${y}) is not black`);
    return area;
}

async function screen(page) {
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
