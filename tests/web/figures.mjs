// SPDX-License-Identifier: MIT
// The web page's figures, printed and never checked: the site's size
// gzipped, the time from navigation start to the title's first picture, and
// from a keydown to the picture it brings, each beside a minimal page that
// puts one 640 x 350 picture on a canvas, served and measured in the same
// run, in each engine: Chromium, Firefox and WebKitGTK (an engine whose
// browser is not installed is named and left out); and in Chromium from a
// tap on the touch pad to the picture it brings, beside a keydown on the
// same page.
//
//   node figures.mjs SITE [--phone]
//
// --phone: the sizes and the emulated phone's figures only.
import { spawn } from 'node:child_process';
import { readFileSync, statSync } from 'node:fs';
import { cpus } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { ENGINES, browserMissing, startEngine } from './engines/engine.mjs';
import { launch } from './lib.mjs';
import { serve } from './serve.mjs';
import { Finger } from './touch_input.mjs';

const site = process.argv[2];
const phoneOnly = process.argv[3] === '--phone';
if (!site || (process.argv[3] !== undefined && !phoneOnly)) {
    console.error('usage: node figures.mjs SITE [--phone]');
    process.exit(2);
}
const LOADS = 9, KEYS = 20;

// The mean of the middle half: as steady as the median, and finer than the
// page's clock, which counts in steps of 0.1 ms.
const middleMean = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.slice(sorted.length >> 2, sorted.length - (sorted.length >> 2));
    return middle.reduce((sum, value) => sum + value, 0) / middle.length;
};


const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const sizeOf = (name) => {
    const bytes = readFileSync(join(site, name));
    let brotli = null;
    try {
        brotli = statSync(join(site, `${name}.br`)).size;
    } catch {
        // no Brotli copy of this file
    }
    return { name, raw: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length, brotli };
};
// What a start needs, and what comes after the first picture: the code of
// later actions (saving, Back, the screen kept on) and what makes the page
// an app.
const sizes = ['index.html', 'nascora.js', 'nascora.wasm'].map(sizeOf);
const appFiles = ['nascora-later.js', 'manifest.webmanifest', 'service_worker.js', 'favicon.png', 'apple-touch-icon.png',
                  'icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'screenshot-narrow.png',
                  'screenshot-wide.png'].map(sizeOf);


const here = dirname(fileURLToPath(import.meta.url));
const minimalSite = join(here, 'minimal');
const programReady = () => window.nascoraProbe && window.nascoraProbe.waitingForKey;
const minimalReady = () => window.minimalProbe && window.minimalProbe.firstPictureAt !== null;

// The newest `count` of the page's key-to-picture times: the probe keeps a
// bounded number of them.
const newestTimes = (page, count) => page.evaluate((n) => window.nascoraProbe.keyToPicture.slice(-n), count);

// The figures of one engine: the program and the minimal page loaded in
// turn, a fresh page a load, so that nothing is cached.
async function measure(engine) {
    const env = await startEngine(engine, site);
    const minimal = await serve(minimalSite);
    const load = async (url, probe, ready) => {
        const page = await env.open({ url, width: 1280, height: 960 });
        await page.waitForFunction(ready, null, { timeout: 30_000 });
        const [at, opened] = await page.evaluate((name) => [window[name].firstPictureAt, window[name].openedAt ?? null], probe);
        return { page, at, opened };
    };
    const starts = { program: [], minimal: [] }, drawing = [];
    try {
        for (let i = 0; i < LOADS; ++i) {
            for (const [name, url, probe, ready] of [['program', env.server.url, 'nascoraProbe', programReady],
                                                      ['minimal', minimal.url, 'minimalProbe', minimalReady]]) {
                const { page, at, opened } = await load(url, probe, ready);
                starts[name].push(at);
                if (opened !== null) drawing.push(at - opened);
                await page.close();
            }
        }
        // Keydown to picture: Down and Up in the menu, which redraw two rows each.
        const { page } = await load(env.server.url, 'nascoraProbe', programReady);
        await page.keyboard.press('Enter');
        await page.evaluate(() => window.nascoraProbe.idle());
        for (let i = 0; i < KEYS; ++i) {
            await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
            await page.evaluate(() => window.nascoraProbe.idle());
        }
        const keys = await newestTimes(page, KEYS);
        await page.close();
        const other = await load(minimal.url, 'minimalProbe', minimalReady);
        for (let i = 0; i < KEYS; ++i) await other.page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
        await other.page.waitForFunction((count) => window.minimalProbe.keyToPicture.length >= count, KEYS, { timeout: 30_000 });
        const yardstick = await other.page.evaluate(() => window.minimalProbe.keyToPicture);
        await other.page.close();
        return { version: env.browser.version, starts, drawing, keys: { program: keys, minimal: yardstick } };
    } finally {
        await minimal.close();
        await env.done();
    }
}

// Each folder served by a process of its own, so that the server never
// waits on this one, which drives the browser; `server` the script that
// serves it.
function serveApart(dir, server = 'serve.mjs') {
    const child = spawn(process.execPath, [join(here, server), dir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    return new Promise((done, failed) => {
        child.once('exit', (code) => failed(new Error(`serve.mjs ${dir} exited with ${code}`)));
        child.stdout.on('data', (text) => {
            const url = /(http:\/\/\S+)/.exec(String(text));
            if (url) done({ url: url[1], close: () => child.kill() });
        });
    });
}

// A tap on the pad to the picture, beside a keydown on the same page: a
// tablet in portrait, where the picture has the same size with the pad
// and without it. The keys first (the pad hides at a key), then a touch
// off the picture brings the pad back, then the pad's Down and Up, each a
// little after the last picture, as a thumb's come. Timed twice: from the
// event's time stamp (the probe's keyToPicture), which holds how long the
// browser took to hand the event over, and from the moment the page got
// it, which is the page's own part. Chromium hands a touch over with the
// next frame it makes, a key at once.
function timeHandling() {
    window.handledToPicture = [];
    let at = null;
    const handled = () => { at = performance.now(); };
    window.addEventListener('keydown', handled, true);
    window.addEventListener('pointerdown', handled, true);
    window.watchPictures = () => {
        const show = NascoraPage.show;
        NascoraPage.show = function () {
            const result = show.apply(this, arguments);
            if (at !== null) window.handledToPicture.push(performance.now() - at);
            at = null;
            return result;
        };
    };
}

async function padTimes() {
    const program = await serveApart(site);
    const browser = await launch();
    const context = await browser.newContext({ viewport: { width: 960, height: 1280 }, hasTouch: true });
    await context.addInitScript(timeHandling);
    const page = await context.newPage();
    await page.goto(program.url);
    await page.waitForFunction(programReady);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.evaluate(() => window.watchPictures());
    const pressKeys = async (press) => {
        for (let i = 0; i < KEYS; ++i) {
            await press(i % 2 ? 'ArrowUp' : 'ArrowDown');
            await page.evaluate(() => window.nascoraProbe.idle());
            await page.waitForTimeout(50);
        }
        return {
            stamped: await newestTimes(page, KEYS),
            handled: await page.evaluate((n) => window.handledToPicture.slice(-n), KEYS),
        };
    };
    await page.keyboard.press('Enter');
    await page.evaluate(() => window.nascoraProbe.idle());
    const typed = await pressKeys((key) => page.keyboard.press(key));
    const finger = new Finger(page);
    await finger.tap(480, 1270);
    const pad = {};
    for (const key of ['ArrowUp', 'ArrowDown']) {
        const box = await page.locator(`#pad button[data-key="${key}"]`).boundingBox();
        pad[key] = [box.x + box.width / 2, box.y + box.height / 2];
    }
    const tapped = await pressKeys((key) => finger.tap(...pad[key]));
    await context.close();
    await browser.close();
    program.close();
    return { typed, tapped };
}

// A phone on a mobile network: Chromium's emulation of a Pixel 7 with its
// CPU 4 times slower, on each of two networks, the program and the minimal
// page loaded in turn, each in a fresh context (nothing cached), both served
// compressed as a real host serves them; the minimal page here is the one
// that fetches a tiny WebAssembly file before its picture
// (minimal/wasm.html), as Nascora fetches its program in a second request.
// Then a tap on the pad's Down and Up to the picture it brings, beside a tap
// on the minimal page, from the touch's time stamp and from the page's
// handling of it.
const PHONE_LOADS = 5;
const PROFILES = [
    // A good mobile connection: 150 ms a request, 1.6 Mbit/s down.
    { name: 'fast', label: '150 ms a request, 1.6 Mbit/s', target: 1.4,
      conditions: { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 } },
    // DevTools' slow profile: 562.5 ms, 1.44 Mbit/s less a tenth (1.3).
    { name: 'slow', label: '562.5 ms a request, 1.3 Mbit/s', target: 1.25,
      conditions: { offline: false, latency: 562.5, downloadThroughput: (1.44e6 / 8) * 0.9,
                    uploadThroughput: (675e3 / 8) * 0.9 } },
];

async function throttledPhone(profile) {
    const { devices } = await import('playwright-core');
    const program = await serveApart(site, 'gzip_serve.mjs');
    const minimal = await serveApart(minimalSite, 'gzip_serve.mjs');
    const browser = await launch();
    const open = async (url, ready) => {
        const context = await browser.newContext({ ...devices['Pixel 7'] });
        await context.addInitScript(timeHandling);
        const page = await context.newPage();
        const session = await context.newCDPSession(page);
        await session.send('Network.enable');
        await session.send('Network.emulateNetworkConditions', profile.conditions);
        await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
        await page.goto(url);
        await page.waitForFunction(ready, null, { timeout: 120_000 });
        return page;
    };
    const starts = { program: [], minimal: [] };
    try {
        for (let i = 0; i < PHONE_LOADS; ++i) {
            for (const [name, url, probe, ready] of [['program', program.url, 'nascoraProbe', programReady],
                                                      ['minimal', `${minimal.url}wasm.html`, 'minimalProbe', minimalReady]]) {
                const page = await open(url, ready);
                starts[name].push(await page.evaluate((p) => window[p].firstPictureAt, probe));
                await page.context().close();
            }
        }
        const taps = async (page, at, settle, times) => {
            const finger = new Finger(page);
            for (let i = 0; i < KEYS; ++i) {
                await finger.tap(...at(i));
                await settle();
                await page.waitForTimeout(50);
            }
            return page.evaluate(times, KEYS);
        };
        const page = await open(program.url, programReady);
        await page.evaluate(() => window.watchPictures());
        await page.locator('#pad button[data-key="Enter"]').tap();
        await page.evaluate(() => window.nascoraProbe.idle());
        const keys = {};
        for (const key of ['ArrowUp', 'ArrowDown']) {
            const box = await page.locator(`#pad button[data-key="${key}"]`).boundingBox();
            keys[key] = [box.x + box.width / 2, box.y + box.height / 2];
        }
        const tapped = await taps(page, (i) => keys[i % 2 ? 'ArrowUp' : 'ArrowDown'],
                                  () => page.evaluate(() => window.nascoraProbe.idle()),
                                  (n) => ({ handled: window.handledToPicture.slice(-n),
                                            stamped: window.nascoraProbe.keyToPicture.slice(-n) }));
        await page.context().close();
        const other = await open(`${minimal.url}wasm.html`, minimalReady);
        const yardstick = await taps(other, () => [200, 200], async () => {},
                                     (n) => ({ handled: window.minimalProbe.tapToPicture.slice(-n),
                                               stamped: window.minimalProbe.tapStampToPicture.slice(-n) }));
        await other.context().close();
        return { starts, tapped, yardstick };
    } finally {
        await browser.close();
        program.close();
        minimal.close();
    }
}

const total = sizes.reduce((sum, file) => sum + file.gzipped, 0);
const ms = (value) => `${value.toFixed(1)} ms`;
console.log(`Web page figures (headless browsers, software rendering, ${cpus()[0].model.trim()}, ${cpus().length} threads)`);
for (const file of sizes) console.log(`  ${file.name.padEnd(13)} ${String(file.raw).padStart(7)} bytes, ${String(file.gzipped).padStart(6)} gzipped`);
console.log(`  size, gzipped in all          ${(total / 1024).toFixed(1)} KB, the touch pad and gestures included (target at most 60 KB)`);
if (sizes.every((file) => file.brotli !== null)) {
    const brotli = sizes.reduce((sum, file) => sum + file.brotli, 0);
    console.log(`  the build's Brotli copies     ${(brotli / 1024).toFixed(1)} KB: ${sizes.map((file) => `${file.name} ${file.brotli}`).join(', ')} bytes`);
}
const appTotal = appFiles.reduce((sum, file) => sum + file.gzipped, 0);
console.log(`  as an app besides             ${(appTotal / 1024).toFixed(1)} KB gzipped: ${appFiles.map((file) => `${file.name} ${file.gzipped}`).join(', ')} bytes`);
for (const engine of phoneOnly ? [] : ENGINES) {
    const missing = browserMissing(engine);
    if (missing.length) {
        console.log(`  ${engine}: not measured, no ${missing.join(', no ')}`);
        continue;
    }
    const { version, starts, drawing, keys } = await measure(engine);
    console.log(`  ${version}:`);
    const startRatio = median(starts.program) / median(starts.minimal);
    console.log(`    navigation to first picture   ${ms(median(starts.program))}, minimal page ${ms(median(starts.minimal))}: ${startRatio.toFixed(2)}x (target at most 2x; median of ${LOADS})`);
    console.log(`      of which the title animation ${ms(median(drawing))}, from the program's start of graphics to its picture`);
    const keyRatio = median(keys.program) / median(keys.minimal);
    console.log(`    keydown to next picture       ${ms(median(keys.program))}, minimal page ${ms(median(keys.minimal))}: ${keyRatio.toFixed(2)}x (target at most 2x; median of ${KEYS})`);
}
const ms2 = (value) => `${value.toFixed(2)} ms`;
if (browserMissing('chromium').length === 0) {
    if (!phoneOnly) {
        const pad = await padTimes();
        const padRatio = middleMean(pad.tapped.handled) / middleMean(pad.typed.handled);
        console.log(`  Chromium, pad tap to next picture ${ms2(middleMean(pad.tapped.handled))} from the page's handling, keydown on the same page ${ms2(middleMean(pad.typed.handled))}: ${padRatio.toFixed(2)}x (target at most 1.2x; mean of the middle 10 of ${KEYS})`);
        console.log(`    from the events' time stamps ${ms(middleMean(pad.tapped.stamped))} and ${ms(middleMean(pad.typed.stamped))}: the browser's handing over of a touch included`);
    }
    for (const profile of PROFILES) {
        const phone = await throttledPhone(profile);
        const startRatio = median(phone.starts.program) / median(phone.starts.minimal);
        console.log(`  Chromium as a phone on the ${profile.name} network (Pixel 7, CPU 4x slower, ${profile.label}):`);
        console.log(`    navigation to first picture   ${ms(median(phone.starts.program))}, minimal page with a tiny wasm ${ms(median(phone.starts.minimal))}: ${startRatio.toFixed(2)}x (target at most ${profile.target}x; median of ${PHONE_LOADS})`);
        const tapRatio = middleMean(phone.tapped.stamped) / middleMean(phone.yardstick.stamped);
        console.log(`    pad tap to next picture       ${ms2(middleMean(phone.tapped.stamped))}, a tap on the minimal page ${ms2(middleMean(phone.yardstick.stamped))}: ${tapRatio.toFixed(2)}x (target at most 1.2x; mean of the middle 10 of ${KEYS}, from the touch's time stamp)`);
        const handledRatio = middleMean(phone.tapped.handled) / middleMean(phone.yardstick.handled);
        console.log(`      from the page's handling    ${ms2(middleMean(phone.tapped.handled))} and ${ms2(middleMean(phone.yardstick.handled))}: ${handledRatio.toFixed(2)}x`);
    }
}
