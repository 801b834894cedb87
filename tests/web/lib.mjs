// SPDX-License-Identifier: MIT
// What the web tests share: the site and the headless program they compare
// it with, one Chromium, pages on a local server, key scripts typed as real
// key events, and the picture on the canvas read at every page pixel's
// centre.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

import { serve } from './serve.mjs';

export const SITE = process.env.NASCORA_WEB_SITE ?? '';
export const HEADLESS = process.env.NASCORA_HEADLESS ?? '';
export const WIDTH = 640;
export const HEIGHT = 350;

// The 16 EGA colours as a monitor shows them, by palette index.
export const EGA = [
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];

// Leaves with CTest's skip code when there is nothing to test with, so a
// native build without the web build does not fail; with
// NASCORA_WEB_REQUIRED set (the test command), that is a failure.
export function needSite() {
    const missing = [];
    if (!existsSync(join(dirname(fileURLToPath(import.meta.url)), 'node_modules', 'playwright-core')))
        missing.push('playwright-core (npm ci in tests/web)');
    if (!existsSync(join(SITE, 'nascora.wasm'))) missing.push(`the site (${SITE || 'unset'}): build it with tools/dev.sh web`);
    if (!existsSync(HEADLESS)) missing.push(`nascora-headless (${HEADLESS || 'unset'})`);
    if (!chromiumPath()) missing.push('chromium on PATH');
    if (missing.length) {
        console.log(`SKIP: no ${missing.join(', no ')}`);
        process.exit(process.env.NASCORA_WEB_REQUIRED ? 1 : 77);
    }
}

function chromiumPath() {
    const found = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' });
    return found.status === 0 ? found.stdout.trim() : '';
}

// Debian's Chromium, headless, with nothing that reaches the network on its
// own. playwright gives every launch a fresh profile of its own.
const BROWSER_ARGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                      '--disable-component-update', '--disable-sync'];

export async function launch() {
    return launchWith([]);
}

// As launch, with more of Chromium's switches.
export async function launchWith(args) {
    const { chromium } = await import('playwright-core');
    return chromium.launch({
        executablePath: chromiumPath(),
        headless: true,
        args: [...BROWSER_ARGS, ...args],
    });
}

// As launch, with a profile of its own kept in `dir` (a browser context of
// launch's is a private window, in which the page cannot be installed).
export async function launchPersistent(dir) {
    const { chromium } = await import('playwright-core');
    return chromium.launchPersistentContext(dir, {
        executablePath: chromiumPath(),
        headless: true,
        args: BROWSER_ARGS,
    });
}

// One server and one browser for a test file; `done` stops both.
export async function start() {
    const server = await serve(SITE);
    const browser = await launch();
    return {
        server, browser,
        done: async () => {
            await browser.close();
            await server.close();
        },
    };
}

// The line under the picture that says which keys play, in CSS pixels: the
// smallest window that shows every page pixel is 640 x 480 for the picture
// and this line under it.
export const KEYS_LINE = 24;

// A page showing the site, with its errors collected in `page.errors`.
export async function openPage(env, { width = 640, height = 480 + KEYS_LINE, scale = 1, init } = {}) {
    const context = await env.browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale });
    if (init) await context.addInitScript(init);
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    page.on('console', (message) => {
        if (message.type() === 'error') page.errors.push(message.text());
    });
    await page.goto(env.server.url);
    return page;
}

// Resolves once the program waits for a key with nothing typed, or has
// ended; gives the page's probe. A page that never gets there (a crash)
// fails the test with its errors instead of hanging it.
export async function idle(page) {
    await page.waitForFunction(() => window.nascoraProbe, null, { timeout: 30_000 });
    const state = await page.evaluate(async () => {
        const hung = new Promise((done) => setTimeout(done, 30_000, 'hung'));
        if (await Promise.race([window.nascoraProbe.idle(), hung]) === 'hung') return null;
        const { waits, ended, exitCode, runs } = window.nascoraProbe;
        return { waits, ended, exitCode, runs };
    });
    if (!state) throw new Error(`the program never waited for a key: ${page.errors.join('; ') || 'no error in the page'}`);
    return state;
}

// ---- Key scripts ---------------------------------------------------------------

const KEY_NAMES = {
    Enter: 'Enter', Esc: 'Escape', Space: 'Space', Tab: 'Tab', Backspace: 'Backspace',
    Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home',
    End: 'End', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};

// The headless program's key script as items { keys, group }, each key the
// name playwright types it by.
export function parseScript(text) {
    const items = [];
    let group = null;
    for (const token of text.trim().split(/\s+/).filter(Boolean)) {
        if (token === '{') { group = []; continue; }
        if (token === '}') { items.push({ keys: group, group: true }); group = null; continue; }
        const [, name, times] = /^(.+?)(?:\*(\d+))?$/.exec(token);
        const key = KEY_NAMES[name] ?? (/^F([1-9]|1[0-2])$/.test(name) || name.length === 1 ? name : null);
        if (!key) throw new Error(`unknown key ${name}`);
        for (let i = 0; i < Number(times ?? 1); ++i) {
            if (group) group.push(key);
            else items.push({ keys: [key], group: false });
        }
    }
    return items;
}

// ---- The oracle ----------------------------------------------------------------

// The palette indices of an 8-bit indexed PNG as the headless program
// writes it (unfiltered rows).
function readIndexedPng(file) {
    const bytes = readFileSync(file);
    const data = [];
    let width = 0, height = 0;
    for (let at = 8; at < bytes.length;) {
        const length = bytes.readUInt32BE(at);
        const type = bytes.toString('latin1', at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') [width, height] = [body.readUInt32BE(0), body.readUInt32BE(4)];
        if (type === 'IDAT') data.push(body);
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const pixels = new Uint8Array(width * height);
    for (let y = 0; y < height; ++y) {
        if (raw[y * (width + 1)] !== 0) throw new Error(`${file}: filtered row ${y}`);
        pixels.set(raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1)), y * width);
    }
    return pixels;
}

// Runs nascora-headless on `script`: the page at every wait, and the exit
// code (null when the keys ran out).
export function headless(script) {
    const dir = mkdtempSync(join(tmpdir(), 'nascora-web-'));
    try {
        const run = spawnSync(HEADLESS, ['--keys', script, '--out', dir], { encoding: 'utf8' });
        const lines = run.stdout.trim().split('\n');
        const pictures = lines.filter((line) => line.startsWith('wait '))
            .map((line) => readIndexedPng(join(dir, `${line.slice(5)}.png`)));
        const exit = /^exit (\d+)$/.exec(lines.at(-1));
        if (!exit && lines.at(-1) !== 'out of keys') throw new Error(`nascora-headless: ${run.stdout}${run.stderr}`);
        return { pictures, exit: exit ? Number(exit[1]) : null };
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
}

// ---- The picture on the canvas ---------------------------------------------

// Where the page lands on a w x h canvas, worked out apart from the page's
// code: 4:3, as large as fits, centred (odd spare pixels right or below).
export function pictureArea(w, h) {
    let pw = w, ph = h;
    if (w * 3 >= h * 4) pw = Math.min(w, Math.round((h * 4) / 3));
    else ph = Math.min(h, Math.round((w * 3) / 4));
    return { x: Math.floor((w - pw) / 2), y: Math.floor((h - ph) / 2), w: pw, h: ph };
}

// The device pixel (from the area's edge) holding the centre of page pixel s.
export function centre(s, shown, source) {
    return Math.floor(((2 * s + 1) * shown) / (2 * source));
}

// A digest of palette indices, 255 standing for a colour not in the palette.
export function digest(indices) {
    let hash = 0x811c9dc5;
    for (const index of indices) hash = Math.imul(hash ^ index, 0x01000193) >>> 0;
    return hash;
}

// Reads the canvas at every page pixel's centre and returns the digest of
// the palette indices found there; with `expected` (indices) it returns the
// first differences instead. Only the device rows that hold centres are
// read, one at a time: reading the whole of a large canvas (tens of
// megabytes at pixel ratio 2) keeps a loaded machine's page busy for
// seconds, and WebKit ends a page it takes for hung under the running
// script, whose answer then comes back empty (WebKitWebDriver's "Could not
// parse script result").
function canvasCentres({ area, ega, width, height, expected }) {
    const context = document.getElementById('screen').getContext('2d');
    const index = new Map(ega.map((colour, i) => [colour, i]));
    const indices = new Uint8Array(width * height);
    const column = [];
    for (let x = 0; x < width; ++x) column.push(Math.floor(((2 * x + 1) * area.w) / (2 * width)));
    for (let y = 0; y < height; ++y) {
        const rgba = context.getImageData(area.x, area.y + Math.floor(((2 * y + 1) * area.h) / (2 * height)),
                                          area.w, 1).data;
        for (let x = 0; x < width; ++x) {
            const at = column[x] * 4;
            const colour = (rgba[at] << 16) | (rgba[at + 1] << 8) | rgba[at + 2];
            indices[y * width + x] = index.get(colour) ?? 255;
        }
    }
    if (expected) {
        const wrong = [];
        let count = 0;
        for (let i = 0; i < indices.length; ++i) {
            if (indices[i] === expected[i]) continue;
            if (++count <= 5) wrong.push(`(${i % width},${Math.floor(i / width)}) ${indices[i]} not ${expected[i]}`);
        }
        return `${count} page pixels differ: ${wrong.join(', ')}`;
    }
    let hash = 0x811c9dc5;
    for (const i of indices) hash = Math.imul(hash ^ i, 0x01000193) >>> 0;
    return hash;
}

// In the page: once the program waits for a key (or has ended), its probe
// and the digest of what the canvas shows then. Built from the functions
// above, so that the page gets their source with it.
const probeAndPicture = new Function(`return async function ({ ega, width, height }) {
    const pictureArea = ${pictureArea}, canvasCentres = ${canvasCentres};
    const probe = window.nascoraProbe;
    if (!probe) return { noProbe: true };
    const hung = new Promise((done) => setTimeout(done, 30_000, 'hung'));
    if (await Promise.race([probe.idle(), hung]) === 'hung') return null;
    const { waits, ended, exitCode, runs } = probe;
    if (ended) return { waits, ended, exitCode, runs };
    const canvas = document.getElementById('screen');
    const area = pictureArea(canvas.width, canvas.height);
    return { waits, ended, exitCode, runs, digest: canvasCentres({ area, ega, width, height }) };
}`)();

// As idle, with the digest of the picture the canvas shows once the
// program waits, in one round trip to the page: a session of a thousand
// key waits spends most of its time in round trips.
async function idleShowing(page) {
    for (;;) {
        const state = await page.evaluate(probeAndPicture, { ega: EGA, width: WIDTH, height: HEIGHT });
        if (state?.noProbe) {
            await page.waitForFunction(() => window.nascoraProbe, null, { timeout: 30_000 });
            continue;
        }
        if (!state) throw new Error(`the program never waited for a key: ${page.errors?.join('; ') || 'no error in the page'}`);
        return state;
    }
}

// Null when the canvas shows `expected` (palette indices of the page) at
// every page pixel's centre, else what differs.
export async function canvasDiffers(page, expected) {
    const size = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        return { w: canvas.width, h: canvas.height };
    });
    const args = { area: pictureArea(size.w, size.h), ega: EGA, width: WIDTH, height: HEIGHT };
    if ((await page.evaluate(canvasCentres, args)) === digest(expected)) return null;
    return page.evaluate(canvasCentres, { ...args, expected: Array.from(expected) });
}

// Types `script` into the page, one item a key wait, and compares the canvas
// with the headless program's picture at every wait. A group is typed right
// after the key before it, as a burst that must reach the program while it
// is still busy with that key (a beep's delay), as the headless program
// types it: the key and the group go to the page in one step (typeBurst).
// Returns the page's probe at the end; throws on the first difference, and
// BurstMissed when a burst came too late to stand for its group.
export async function playScript(page, script, oracle = headless(script)) {
    return playScriptWith(page, script, (key) => page.keyboard.press(key), oracle, (keys) => typeBurst(page, keys));
}

// As playScript, each key given by `press(key)` (a playwright key name)
// instead of the keyboard: taps and swipes on a touch screen. A burst goes
// to `burst(keys)`, or key by key to `press` where there is none.
export async function playScriptWith(page, script, press, oracle = headless(script), burst = null) {
    const items = parseScript(script);
    let wait = 0, state;
    for (let i = 0; ; ++wait) {
        state = await idleShowing(page);
        if (state.ended) break;
        if (wait >= oracle.pictures.length) throw new Error(`"${script}": the page waits a ${wait + 1}th time, the headless program ${oracle.pictures.length} times`);
        if (state.digest !== digest(oracle.pictures[wait])) {
            const differs = await canvasDiffers(page, oracle.pictures[wait]);
            throw new Error(`"${script}", wait ${wait}: ${differs ?? 'the picture changed while the test read it'}`);
        }
        if (i === items.length) break;
        const key = items[i++].keys[0];
        if (i < items.length && items[i].group) {
            const keys = [key];
            while (i < items.length && items[i].group) keys.push(...items[i++].keys);
            await listenForBurst(page);
            await (burst ?? (async (all) => { for (const k of all) await press(k); }))(keys);
            const late = await burstLanded(page, keys, state.waits);
            if (late) throw new BurstMissed(`"${script}", wait ${wait}: ${late}`);
        } else {
            await press(key);
        }
    }
    if (state.ended !== (oracle.exit !== null) || wait !== oracle.pictures.length - (state.ended ? 0 : 1))
        throw new Error(`"${script}": the page ${state.ended ? `ended with ${state.exitCode}` : 'waits'} after ${wait} waits, the headless program ${oracle.exit === null ? 'waits' : `ended with ${oracle.exit}`} after ${oracle.pictures.length}`);
    if (state.ended && state.exitCode !== oracle.exit)
        throw new Error(`"${script}": exit code ${state.exitCode}, headless ${oracle.exit}`);
    return state;
}

// ---- Bursts ----------------------------------------------------------------------

// A burst that reached the program only once it waited for a key again: the
// test's keys came too slowly (a loaded machine), not a fault of the page;
// likewise anything else a test gave the page too late for what it checks.
export class BurstMissed extends Error {
    constructor(message) {
        super(message);
        this.name = 'BurstMissed';
    }
}

// Runs `attempt` (which opens its own page), and once more when a burst
// (or the like) came too late, saying why; a second miss fails the test as
// a fault of its set-up, never as a pass.
export async function retryingBurst(attempt) {
    try {
        return await attempt();
    } catch (error) {
        if (!(error instanceof BurstMissed)) throw error;
        console.log(`# too late for the test, trying once more: ${error.message}`);
    }
    try {
        return await attempt();
    } catch (error) {
        if (error instanceof BurstMissed) error.message = `set-up fault, too late twice: ${error.message}`;
        throw error;
    }
}

// Notes in the page, at every keydown from now on, how many times the
// program has waited for a key and whether it waits now.
function listenForBurst(page) {
    return page.evaluate(() => {
        window.nascoraBurst = [];
        if (window.nascoraBurstHeard) return;
        window.nascoraBurstHeard = true;
        window.addEventListener('keydown', (event) => {
            const probe = window.nascoraProbe;
            window.nascoraBurst.push({ key: event.key, waits: probe.waits, waiting: probe.waitingForKey, at: performance.now() });
        }, true);
    });
}

// Null when every key after the first of `keys` came while the program was
// still busy with the first (no key wait since `waits`), else why not.
async function burstLanded(page, keys, waits) {
    let heard = [];
    for (const end = Date.now() + 30_000; Date.now() < end;) {
        heard = await page.evaluate(() => window.nascoraBurst);
        if (heard.length >= keys.length) break;
        await new Promise((done) => setTimeout(done, 20));
    }
    if (heard.length < keys.length)
        throw new Error(`the page heard ${heard.length} of the burst's keys ${keys.join(' ')}`);
    const late = heard.slice(1).findIndex((key) => key.waits !== waits || key.waiting);
    if (late < 0) return null;
    const after = heard.slice(1).map((key) => `${key.key} ${Math.round(key.at - heard[0].at)} ms`);
    return `the program waited for a key again before ${heard[late + 1].key} came (after ${heard[0].key}: ${after.join(', ')})`;
}

// Chromium's key events as the DevTools protocol takes them, by playwright
// key name; a character stands for itself.
const CDP_KEYS = {
    Enter: [13, '\r'], Escape: [27], Tab: [9], Backspace: [8], Space: [32, ' ', ' '],
    ArrowLeft: [37], ArrowUp: [38], ArrowRight: [39], ArrowDown: [40], Home: [36], End: [35],
    PageUp: [33], PageDown: [34], Insert: [45], Delete: [46],
};
for (let i = 1; i <= 12; ++i) CDP_KEYS[`F${i}`] = [111 + i];

function cdpKey(name) {
    if (CDP_KEYS[name]) {
        const [keyCode, text, key = name] = CDP_KEYS[name];
        return { key, code: name, windowsVirtualKeyCode: keyCode, text };
    }
    if ([...name].length !== 1) throw new Error(`no key event for ${name} in a burst`);
    const upper = name.toUpperCase();
    const code = /[A-Z]/.test(upper) ? `Key${upper}` : /[0-9]/.test(name) ? `Digit${name}` : '';
    return { key: name, code, windowsVirtualKeyCode: code ? upper.charCodeAt(0) : 0, text: name };
}

// Presses and releases `keys` (playwright key names) in one step: the
// engine's page's own burst (one batch of WebDriver actions), or, in a
// playwright page of Chromium, every key event sent over the DevTools
// protocol at once, without waiting for one before the next.
export async function typeBurst(page, keys) {
    if (page.keyboard.burst) return page.keyboard.burst(keys);
    const session = await page.context().newCDPSession(page);
    try {
        const sent = [];
        for (const name of keys) {
            const { text, ...key } = cdpKey(name);
            sent.push(session.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', text, unmodifiedText: text, ...key }));
            sent.push(session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key }));
        }
        await Promise.all(sent);
    } finally {
        await session.detach();
    }
}

// ---- Screenshots -----------------------------------------------------------------

// An 8-bit RGB or RGBA PNG (a screenshot) as { width, height, rgb(x, y) },
// rgb giving 0xRRGGBB.
export function readScreenshot(bytes) {
    const data = [];
    let width = 0, height = 0, channels = 0;
    for (let at = 8; at < bytes.length;) {
        const length = bytes.readUInt32BE(at);
        const type = bytes.toString('latin1', at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            [width, height] = [body.readUInt32BE(0), body.readUInt32BE(4)];
            if (body[8] !== 8 || body[12] !== 0) throw new Error('not an 8-bit, non-interlaced PNG');
            channels = { 2: 3, 6: 4 }[body[9]];
            if (!channels) throw new Error(`PNG colour type ${body[9]}`);
        }
        if (type === 'IDAT') data.push(body);
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = new Uint8Array(stride * height);
    const paeth = (a, b, c) => {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    };
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const out = y * stride, up = out - stride;
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? pixels[out + i - channels] : 0;
            const b = y > 0 ? pixels[up + i] : 0;
            const c = y > 0 && i >= channels ? pixels[up + i - channels] : 0;
            const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
            pixels[out + i] = (line[i] + predicted) & 0xff;
        }
    }
    return {
        width, height,
        rgb: (x, y) => {
            const at = y * stride + x * channels;
            return (pixels[at] << 16) | (pixels[at + 1] << 8) | pixels[at + 2];
        },
    };
}
