// The web page's figures, printed and never checked: the site's size
// gzipped, the time from navigation start to the title's first picture, and
// from a keydown to the picture it brings, each beside a minimal page that
// puts one 640 x 350 picture on a canvas, served and measured in the same
// run, in each engine: Chromium, Firefox and WebKitGTK (an engine whose
// browser is not installed is named and left out).
//
//   node figures.mjs SITE
import { readFileSync } from 'node:fs';
import { cpus } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { ENGINES, browserMissing, startEngine } from './engines/engine.mjs';
import { serve } from './serve.mjs';

const site = process.argv[2];
if (!site) {
    console.error('usage: node figures.mjs SITE');
    process.exit(2);
}
const LOADS = 5, KEYS = 20;

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const files = ['index.html', 'nascora.js', 'nascora.wasm'];
const sizes = files.map((name) => {
    const bytes = readFileSync(join(site, name));
    return { name, raw: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length };
});

const minimalSite = join(dirname(fileURLToPath(import.meta.url)), 'minimal');
const programReady = () => window.nascoraProbe && window.nascoraProbe.waitingForKey;
const minimalReady = () => window.minimalProbe && window.minimalProbe.firstPictureAt !== null;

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
        const before = await page.evaluate(() => window.nascoraProbe.keyToPicture.length);
        for (let i = 0; i < KEYS; ++i) {
            await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
            await page.evaluate(() => window.nascoraProbe.idle());
        }
        const keys = (await page.evaluate(() => window.nascoraProbe.keyToPicture)).slice(before);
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

const total = sizes.reduce((sum, file) => sum + file.gzipped, 0);
const ms = (value) => `${value.toFixed(1)} ms`;
console.log(`Web page figures (headless browsers, software rendering, ${cpus()[0].model.trim()}, ${cpus().length} threads)`);
for (const file of sizes) console.log(`  ${file.name.padEnd(13)} ${String(file.raw).padStart(7)} bytes, ${String(file.gzipped).padStart(6)} gzipped`);
console.log(`  size, gzipped in all          ${(total / 1024).toFixed(1)} KB (target at most 60 KB)`);
for (const engine of ENGINES) {
    const missing = browserMissing(engine);
    if (missing.length) {
        console.log(`  ${engine}: not measured, no ${missing.join(', no ')}`);
        continue;
    }
    const { version, starts, drawing, keys } = await measure(engine);
    console.log(`  ${version}:`);
    const startRatio = median(starts.program) / median(starts.minimal);
    console.log(`    navigation to first picture   ${ms(median(starts.program))}, minimal page ${ms(median(starts.minimal))}: ${startRatio.toFixed(2)}x (target at most 3x; median of ${LOADS})`);
    console.log(`      of which the title animation ${ms(median(drawing))}, from the program's start of graphics to its picture`);
    const keyRatio = median(keys.program) / median(keys.minimal);
    console.log(`    keydown to next picture       ${ms(median(keys.program))}, minimal page ${ms(median(keys.minimal))}: ${keyRatio.toFixed(2)}x (target at most 2x; median of ${KEYS})`);
}
