// SPDX-License-Identifier: MIT
// The page by touch where a thumb used to be stranded: the end restarted
// by a tap, swipes from every empty part of the page that must not leave
// it, a zoom that can always be undone, keys whose text fits and whose
// names say what they show, and a layout that does not jump as it starts.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';

import { canvasDiffers, headless, idle, needSite, playScriptWith, start } from './lib.mjs';
import { DEVICES, Finger, box, openDevice, padPresser } from './touch_input.mjs';

needSite();
let env;
before(async () => { env = await start(); });
after(async () => { await env.done(); });

// Phones both ways round, the smallest and a tablet.
const SIZES = {
    'Pixel 7': {}, 'Pixel 7 landscape': {}, 'iPhone SE': {}, 'iPhone SE landscape': {},
    'Galaxy S5': {}, 'Galaxy S5 landscape': {}, 'iPad (gen 7)': {},
    'narrow, 280 x 653': { device: 'Galaxy S5', viewport: { width: 280, height: 653 } },
    'narrow, 653 x 280': { device: 'Galaxy S5 landscape', viewport: { width: 653, height: 280 } },
};
const open = (name, options = {}) => {
    const { device = name, ...contextOptions } = SIZES[name];
    return openDevice(env, device, { ...options, contextOptions });
};

// Where the ended page is tapped to start again: on the note, on every
// pad key that is a key of the program's, and on the band beside the pad.
test('at the end a tap anywhere, or any pad key, starts the program again', async () => {
    const oracle = headless('Esc');
    const title = oracle.pictures[0];
    for (const device of DEVICES) {
        const page = await openDevice(env, device);
        const finger = new Finger(page);
        const { width, height } = page.viewportSize();
        const spots = [['the note', async () => {
            const note = await box(page, '#note');
            return [note.x + note.width / 2, note.y + note.height / 2];
        }], ['the page\'s corner', async () => [2, height - 2]], ['the right edge', async () => [width - 2, await page.evaluate(([x, h]) => {
            // Nearest the middle, well off the keys that are no key of the
            // program's (a touch is taken to a key near it): those keep
            // their own action at the end.
            const near = (y) => [-32, -16, 0, 16, 32].some((d) => {
                const at = document.elementFromPoint(x - 16, y + d);
                return at && at.closest('#pad-save, #pad-full-screen');
            });
            for (let dy = 0; dy < h / 2; dy += 4)
                for (const y of [h / 2 + dy, h / 2 - dy])
                    if (!near(y)) return y;
            return h / 2;
        }, [width - 2, height])]]];
        for (const key of ['Enter', 'Escape', 'ArrowLeft', 'Home', 'End'])
            spots.push([`the pad's ${key}`, async () => {
                const rect = await box(page, `#pad button[data-key="${key}"]`);
                return [rect.x + rect.width / 2, rect.y + rect.height / 2];
            }]);
        for (const [where, at] of spots) {
            await playScriptWith(page, 'Esc', padPresser(page, finger), oracle);
            const ended = await idle(page);
            assert.equal(ended.ended, true);
            await finger.tap(...(await at()));
            const state = await idle(page);
            assert.deepEqual([state.ended, state.runs], [false, ended.runs + 1], `${device}: a tap on ${where} starts it again`);
            // The tap was the start alone: the new run waits at its title.
            assert.equal(await canvasDiffers(page, title), null, `${device}, ${where}`);
        }
        assert.deepEqual(page.errors, []);
        await page.context().close();
    }
});

// Points on a grid over the page that lie on no key and not on the
// picture: the bands between and beside the parts.
function emptyPoints() {
    const points = [];
    const step = 16;
    for (let y = step / 2; y < innerHeight; y += step)
        for (let x = step / 2; x < innerWidth; x += step) {
            const at = document.elementFromPoint(x, y);
            if (!at || at.closest('button, canvas')) continue;
            points.push([x, y]);
        }
    return points;
}

test('no sideways swipe from anywhere on the page goes back or forward, nor scrolls it', async () => {
    for (const name of ['Pixel 7', 'Pixel 7 landscape', 'iPhone SE landscape', 'iPad (gen 7)', 'narrow, 653 x 280']) {
        const page = await open(name);
        // A page behind this one, and one ahead, for a swipe to go to.
        await idle(page);
        await page.goto(`${env.server.url}?behind`);
        await idle(page);
        await page.goBack();
        await idle(page);
        const finger = new Finger(page);
        const where = await page.evaluate(() => [location.href, history.length, scrollX, scrollY]);
        const { width } = page.viewportSize();
        const points = await page.evaluate(emptyPoints);
        assert.ok(points.length > 0);
        // A sample of each row of empty points, and the page's edges.
        const rows = new Map();
        for (const point of points) rows.set(point[1], [...(rows.get(point[1]) ?? []), point]);
        const starts = [];
        for (const row of rows.values()) starts.push(row[0], row[row.length >> 1], row.at(-1));
        for (const [x, y] of starts.filter((_, i) => i % 3 === 0 || starts.length < 40)) {
            await finger.swipe(x, y, width * 0.7 * (x < width / 2 ? 1 : -1), 0, 8);
            await finger.swipe(x, y, width * 0.7 * (x < width / 2 ? 1 : -1), 12, 4);
        }
        await page.waitForTimeout(500);
        assert.deepEqual(await page.evaluate(() => [location.href, history.length, scrollX, scrollY]), where, name);
        assert.deepEqual(page.errors, []);
        await page.context().close();
    }
});

// Two fingers: from the middle outwards and back, on the page's own
// pixels (CSS), as a pinch sends them.
async function pinch(finger, x, y, from, to, steps = 8) {
    const points = (d) => [{ x: x - d, y, id: 0 }, { x: x + d, y, id: 1 }];
    await finger.send('touchStart', [points(from)[0]]);
    await finger.send('touchStart', points(from));
    for (let i = 1; i <= steps; ++i) await finger.send('touchMove', points(from + ((to - from) * i) / steps));
    await finger.send('touchEnd', []);
}

const scale = (page) => page.evaluate(() => visualViewport.scale);

test('a pinch zooms in on any part of the page, and a pinch on the picture zooms out again', async () => {
    for (const name of ['Pixel 7', 'Pixel 7 landscape', 'iPhone SE landscape']) {
        const page = await open(name);
        await idle(page);
        const finger = new Finger(page);
        const hint = await box(page, '#touch-hint');
        const hintAt = [hint.x + hint.width / 2, hint.y + hint.height / 2];
        for (let i = 0; i < 5 && (await scale(page)) < 3; ++i) {
            // Where the keys line is seen now, in the zoomed view.
            const [x, y] = await page.evaluate(([hx, hy]) => [(hx - visualViewport.offsetLeft) * visualViewport.scale,
                                                              (hy - visualViewport.offsetTop) * visualViewport.scale], hintAt);
            await pinch(finger, Math.min(Math.max(x, 110), innerWidthOf(page) - 110), y, 20, 100, 10);
            await page.waitForTimeout(300);
        }
        const zoomed = await scale(page);
        assert.ok(zoomed > 1.5, `${name}: zoomed in to ${zoomed}`);
        // Whatever the view shows now, its middle is a place to pinch out.
        const { width, height } = page.viewportSize();
        for (let i = 0; i < 8 && (await scale(page)) > 1.01; ++i) {
            await pinch(finger, width / 2, height / 2, 120, 10);
            await page.waitForTimeout(300);
        }
        assert.ok((await scale(page)) <= 1.01, `${name}: stuck at ${await scale(page)}`);
        assert.deepEqual(page.errors, []);
        await page.context().close();
    }
});
const innerWidthOf = (page) => page.viewportSize().width;

test('each pad key\'s text fits inside it, and its name holds what it shows', async () => {
    for (const name of Object.keys(SIZES)) {
        const page = await open(name);
        await idle(page);
        const keys = await page.evaluate(() => Array.from(document.querySelectorAll('#pad button'))
            .filter((button) => button.offsetParent !== null)
            .map((button) => ({
                shown: button.textContent.trim(), name: button.getAttribute('aria-label'),
                inner: button.clientWidth, text: button.scrollWidth,
            })));
        assert.ok(keys.length >= 8, name);
        for (const key of keys) {
            assert.ok(key.text <= key.inner, `${name}: "${key.shown}" is ${key.text} px in a key of ${key.inner}`);
            // Words, not the arrows' and the full screen's pictures.
            if (/\w/.test(key.shown))
                assert.ok(key.name.toLowerCase().includes(key.shown.toLowerCase()), `${name}: "${key.shown}" named "${key.name}"`);
        }
        assert.deepEqual(page.errors, []);
        await page.context().close();
    }
});

// The site, its page sent in two parts with a pause between them after
// `marker`: the pause stands for a slow phone or network, whose browser
// paints what it has of the page before the rest comes.
async function pausingServer(siteUrl, marker, pauseMs) {
    const server = createServer(async (request, response) => {
        // A kept-alive connection the site's server is closing meets a
        // reset: the GET goes again, as a browser's would.
        const address = new URL(request.url, siteUrl);
        const answer = await fetch(address).catch(() => fetch(address));
        const headers = Object.fromEntries([...answer.headers].filter(([name]) =>
            !['content-encoding', 'content-length', 'transfer-encoding', 'connection'].includes(name)));
        response.writeHead(answer.status, headers);
        const body = Buffer.from(await answer.arrayBuffer());
        const cut = request.url === '/' ? body.indexOf(marker) : -1;
        if (cut < 0) return response.end(body);
        response.write(body.subarray(0, cut));
        setTimeout(() => response.end(body.subarray(cut)), pauseMs);
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
    };
}

// Opens the page on each of a few screens from `url` and checks that
// nothing on it moved from its first paint until the program waits.
async function noShiftsAsItStarts(url, where) {
    for (const name of ['Pixel 7', 'iPhone SE landscape', 'narrow, 280 x 653']) {
        const init = () => {
            window.shifts = [];
            new PerformanceObserver((list) => {
                for (const entry of list.getEntries()) {
                    window.shifts.push({
                        value: entry.value,
                        moved: entry.sources.map((source) => `${source.node?.id || source.node?.nodeName || '?'} ` +
                            `from ${source.previousRect.x},${source.previousRect.y} to ${source.currentRect.x},${source.currentRect.y}`),
                    });
                }
            }).observe({ type: 'layout-shift', buffered: true });
        };
        const page = await open(name, { init, url });
        await idle(page);
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        assert.deepEqual(await page.evaluate(() => window.shifts), [], `${name}, ${where}`);
        assert.deepEqual(page.errors, []);
        await page.context().close();
    }
}

// Where the keys line and the picture stand once the program waits is
// where they stood at the first paint, however early that paint comes:
// here, with the page read only as far as the picture, half the pad, or
// the whole pad.
test('the keys line and the picture do not move as the page starts', async () => {
    for (const marker of ['<p id="loading"', '<div id="pad-actions"', '<p id="note"']) {
        const slow = await pausingServer(env.server.url, marker, 500);
        try {
            await noShiftsAsItStarts(slow.url, `paused before ${marker}`);
        } finally {
            await slow.close();
        }
    }
});
