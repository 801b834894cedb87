// SPDX-License-Identifier: MIT
// The web tests' browsers: Chromium through playwright-core, Firefox
// through puppeteer-core over WebDriver BiDi, and WebKitGTK's MiniBrowser
// through WebKitWebDriver on an Xvfb display, all from Debian's packages.
// Each page is given the same small playwright-shaped face (evaluate,
// waitForFunction, keyboard, mouse, screenshot), so that lib.mjs's idle,
// canvasDiffers and playScript drive any of them.
//
// NASCORA_WEB_ENGINE (chromium, firefox or webkit) picks the engine.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, readlinkSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { HEADLESS, KEYS_LINE, SITE, launch as launchChromium } from '../lib.mjs';
import { serve } from '../serve.mjs';
import { WebDriverSession, keyValue } from './webdriver.mjs';

export const ENGINE = process.env.NASCORA_WEB_ENGINE ?? 'chromium';
export const ENGINES = ['chromium', 'firefox', 'webkit'];

const FIREFOX = '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver';
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
// MiniBrowser's window is its page's viewport and a toolbar this high.
const WEBKIT_TOOLBAR = 38;

const here = dirname(fileURLToPath(import.meta.url));
const has = (module) => existsSync(join(here, '..', 'node_modules', module));
const onPath = (name) => spawnSync('sh', ['-c', `command -v ${name}`]).status === 0;

// What each engine needs: its npm package and Debian packages (and, for
// the two that play sound through a sound server, PulseAudio's).
const NEEDS = {
    chromium: () => [[has('playwright-core'), 'playwright-core (npm ci in tests/web)'], [onPath('chromium'), 'chromium']],
    firefox: () => [[has('puppeteer-core'), 'puppeteer-core (npm ci in tests/web)'], [existsSync(FIREFOX), 'firefox-esr'],
                    [onPath('pulseaudio'), 'pulseaudio']],
    webkit: () => [[existsSync(WEBKIT_DRIVER) && existsSync(MINIBROWSER), 'webkit2gtk-driver'], [onPath('Xvfb'), 'xvfb'],
                   [onPath('pulseaudio'), 'pulseaudio']],
};

// Leaves with CTest's skip code when the engine or the site is missing;
// with NASCORA_WEB_REQUIRED set (the test command), that is a failure.
export function needEngine(engine = ENGINE) {
    const missing = missingFor(engine);
    if (missing.length) {
        console.log(`SKIP (${engine}): no ${missing.join(', no ')}`);
        process.exit(process.env.NASCORA_WEB_REQUIRED ? 1 : 77);
    }
}

// What `engine` lacks to run the site's tests, in words.
export function missingFor(engine) {
    if (!NEEDS[engine]) throw new Error(`unknown engine ${engine} (chromium, firefox or webkit)`);
    const missing = browserMissing(engine);
    if (!existsSync(join(SITE, 'nascora.wasm'))) missing.push(`the site (${SITE || 'unset'}): build it with tools/dev.sh web`);
    if (!existsSync(HEADLESS)) missing.push(`nascora-headless (${HEADLESS || 'unset'})`);
    return missing;
}

// What `engine` lacks to show pages at all.
export function browserMissing(engine) {
    return NEEDS[engine]().filter(([found]) => !found).map(([, what]) => what);
}

// ---- Helper processes ------------------------------------------------------------

const children = new Set();
process.on('exit', () => { for (const child of children) child.kill('SIGKILL'); });

function run(command, args, options = {}) {
    const child = spawn(command, args, { stdio: ['ignore', 'ignore', 'pipe'], ...options });
    child.log = '';
    child.stderr.on('data', (data) => { child.log = (child.log + data).slice(-4000); });
    children.add(child);
    child.on('exit', () => children.delete(child));
    child.stop = () => new Promise((done) => {
        if (child.exitCode !== null || child.signalCode !== null) return done();
        child.once('exit', done);
        child.kill('SIGTERM');
    });
    return child;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function until(what, test, child, timeoutMs = 20_000) {
    for (const end = Date.now() + timeoutMs; Date.now() < end; await sleep(50)) {
        if (child.exitCode !== null) throw new Error(`${what} stopped: ${child.log}`);
        if (await test()) return;
    }
    throw new Error(`${what} did not start in ${timeoutMs} ms: ${child.log}`);
}

// The TCP port process `pid` listens on, once it does; the system chose it
// (port 0), and the process's sockets and the kernel's table of them tell
// which.
function listeningPort(pid) {
    const sockets = new Set();
    try {
        for (const fd of readdirSync(`/proc/${pid}/fd`)) {
            const target = (() => { try { return readlinkSync(`/proc/${pid}/fd/${fd}`); } catch { return ''; } })();
            const inode = /^socket:\[(\d+)\]$/.exec(target);
            if (inode) sockets.add(inode[1]);
        }
    } catch {
        return null;
    }
    for (const table of ['/proc/net/tcp', '/proc/net/tcp6']) {
        const rows = existsSync(table) ? readFileSync(table, 'utf8').trim().split('\n').slice(1) : [];
        for (const row of rows) {
            const [, local, , state, , , , , , inode] = row.trim().split(/\s+/);
            if (state === '0A' && sockets.has(inode)) return parseInt(local.split(':').at(-1), 16);
        }
    }
    return null;
}

// A sound server of the test's own with a null sink, so that the browser's
// audio context runs (and its clock moves) without a sound card.
async function soundServer() {
    const dir = mkdtempSync(join(tmpdir(), 'nascora-sound-'));
    const socket = join(dir, 'native');
    const child = run('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no',
                                     '--disable-shm=yes', '--log-target=stderr', '-L',
                                     `module-native-protocol-unix socket=${socket} auth-anonymous=1`, '-L', 'module-null-sink'],
                      { env: { ...process.env, HOME: dir, XDG_RUNTIME_DIR: dir } });
    await until('pulseaudio', () => existsSync(socket), child);
    return {
        env: { PULSE_SERVER: `unix:${socket}` },
        stop: async () => {
            await child.stop();
            rmSync(dir, { recursive: true, force: true });
        },
    };
}

// An Xvfb display large enough for a 1920 x 1080 viewport at pixel ratio 2,
// on the first free number, which the server chooses and tells (-displayfd).
async function display() {
    const child = run('Xvfb', ['-displayfd', '3', '-screen', '0', '4000x2400x24', '-nolisten', 'tcp', '-noreset'],
                      { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let told = '';
    child.stdio[3].on('data', (data) => { told += data; });
    try {
        await until('Xvfb', () => /^\d+\n/.test(told), child, 60_000);
    } catch (error) {
        await child.stop();
        throw error;
    }
    return { name: `:${told.trim()}`, stop: () => child.stop() };
}

// ---- Pages -------------------------------------------------------------------------

// A page's errors as one list for every engine.
function collect(page) {
    page.errors = [];
    return (message) => page.errors.push(message);
}

async function chromium() {
    const browser = await launchChromium();
    return {
        version: `Chromium ${browser.version()}`,
        open: async (url, { width, height, scale }) => {
            const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale });
            const page = await context.newPage();
            const error = collect(page);
            page.on('pageerror', (e) => error(e.message));
            page.on('console', (message) => { if (message.type() === 'error') error(message.text()); });
            await page.goto(url);
            page.shot = () => page.screenshot({ scale: 'device' });
            page.pageErrors = async () => page.errors;
            page.close = () => context.close();
            return page;
        },
        close: () => browser.close(),
    };
}

// Key names as playwright takes them ('Control+a'), split into the held
// modifiers and the key.
function chord(name) {
    const parts = name.length > 1 ? name.split('+') : [name];
    if (parts.at(-1) === '') parts.splice(-2, 2, '+');
    return { held: parts.slice(0, -1), key: parts.at(-1) };
}

async function firefox(sound) {
    const { default: puppeteer } = await import('puppeteer-core');
    const browser = await puppeteer.launch({
        browser: 'firefox', executablePath: FIREFOX, headless: true,
        env: { ...process.env, ...sound.env },
    });
    // BiDi knows no "Space" key: the space is its character.
    const key = (name) => (name === 'Space' ? ' ' : name);
    return {
        version: `Firefox ${(await browser.version()).replace(/^firefox\//, '')}`,
        open: async (url, { width, height, scale }) => {
            const context = await browser.createBrowserContext();
            const tab = await context.newPage();
            await tab.setViewport({ width, height, deviceScaleFactor: scale });
            const page = { errors: [] };
            const error = collect(page);
            tab.on('pageerror', (e) => error(e.message));
            tab.on('console', (message) => { if (message.type() === 'error') error(message.text()); });
            Object.assign(page, {
                evaluate: (fn, arg) => tab.evaluate(fn, arg),
                waitForFunction: (fn, arg, { timeout = 30_000 } = {}) => tab.waitForFunction(fn, { timeout, polling: 20 }, arg),
                waitForTimeout: sleep,
                keyboard: {
                    press: async (name) => {
                        const { held, key: last } = chord(name);
                        for (const modifier of held) await tab.keyboard.down(modifier);
                        await tab.keyboard.press(key(last));
                        for (const modifier of held.reverse()) await tab.keyboard.up(modifier);
                    },
                    // One batch of actions: puppeteer types a text's
                    // characters so, and WebDriver's key values are
                    // characters.
                    burst: (names) => tab.keyboard.type(names.map(keyValue).join('')),
                },
                // A double click is two clicks, counted 1 and 2.
                mouse: {
                    click: (x, y) => tab.mouse.click(x, y),
                    dblclick: async (x, y) => {
                        await tab.mouse.click(x, y, { count: 1 });
                        await tab.mouse.click(x, y, { count: 2 });
                    },
                },
                shot: () => tab.screenshot(),
                pageErrors: async () => page.errors,
                close: () => context.close(),
            });
            await tab.goto(url);
            return page;
        },
        close: () => browser.close(),
    };
}

// The page's errors, gathered in the page from the moment a WebDriver
// session can reach it (WebDriver has no script that runs before the page's).
function listenForErrors() {
    if (window.nascoraErrors) return;
    const errors = window.nascoraErrors = [];
    window.addEventListener('error', (event) => errors.push(event.message));
    window.addEventListener('unhandledrejection', (event) => errors.push(String(event.reason)));
    const report = console.error.bind(console);
    console.error = (...args) => {
        errors.push(args.join(' '));
        report(...args);
    };
}

async function webkit(sound) {
    const screen = await display();
    // One driver for each pixel ratio: GDK_SCALE sets it for the browsers
    // the driver starts.
    const drivers = new Map();
    async function driver(scale) {
        if (!drivers.has(scale)) {
            const child = run(WEBKIT_DRIVER, ['--port=0'], {
                env: { ...process.env, ...sound.env, DISPLAY: screen.name, GDK_SCALE: String(scale) },
            });
            let base = null;
            await until('WebKitWebDriver', async () => {
                const port = base ? null : listeningPort(child.pid);
                if (port) base = `http://127.0.0.1:${port}`;
                return base !== null && fetch(`${base}/status`).then((r) => r.ok, () => false);
            }, child);
            drivers.set(scale, { base, child });
        }
        return drivers.get(scale).base;
    }
    let version = 'WebKitGTK';
    const sessions = new Map();
    return {
        get version() { return version; },
        open: async (url, { width, height, scale }) => {
            // A driver has one session at a time: a page a failed test left
            // open goes first.
            const base = await driver(scale);
            if (sessions.has(base)) await sessions.get(base).close().catch(() => {});
            // Without --automation the session never starts.
            const session = await WebDriverSession.create(base, {
                'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
            });
            version = `WebKitGTK ${session.capabilities.browserVersion}`;
            sessions.set(base, session);
            await session.setTimeouts({ script: 120_000 });
            // The window is the viewport and the toolbar; what a window
            // manager-less display makes of it is measured and put right.
            let rect = { width, height: height + WEBKIT_TOOLBAR };
            await session.setWindowRect(rect);
            const inner = () => session.evaluate('() => [innerWidth, innerHeight]');
            const [w, h] = await inner();
            if (w !== width || h !== height) {
                rect = { width: rect.width + width - w, height: rect.height + height - h };
                await session.setWindowRect(rect);
            }
            await session.goto(url);
            await session.evaluate(listenForErrors.toString());
            const page = {
                errors: [],
                evaluate: (fn, arg) => session.evaluate(fn.toString(), arg),
                waitForFunction: async (fn, arg, { timeout = 30_000 } = {}) => {
                    for (const end = Date.now() + timeout; ; await sleep(20)) {
                        const value = await session.evaluate(fn.toString(), arg);
                        if (value) return value;
                        if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${fn}`);
                    }
                },
                waitForTimeout: sleep,
                keyboard: {
                    press: (name) => {
                        const { held, key } = chord(name);
                        return session.keys([key], held);
                    },
                    burst: (names) => session.keys(names),
                },
                mouse: {
                    click: (x, y) => session.click(x, y),
                    dblclick: (x, y) => session.click(x, y, 2),
                },
                shot: () => session.screenshot(),
                pageErrors: () => session.evaluate('() => window.nascoraErrors || []'),
                close: async () => {
                    sessions.delete(base);
                    await session.close();
                },
            };
            return page;
        },
        close: async () => {
            for (const session of sessions.values()) await session.close().catch(() => {});
            for (const { child } of drivers.values()) await child.stop();
            await screen.stop();
        },
    };
}

const LAUNCHERS = { chromium, firefox, webkit };

// One server (of `site`) and one browser of `engine` for a test file;
// `open` shows the site (or `url`) in a fresh page, by default in the
// smallest window whose canvas shows every page pixel (640 x 480, the keys
// line under it); `done` stops them all.
export async function startEngine(engine = ENGINE, site = SITE) {
    const server = await serve(site);
    const sound = engine === 'chromium' ? { env: {}, stop: async () => {} } : await soundServer();
    const browser = await LAUNCHERS[engine](sound);
    return {
        engine, server, browser,
        open: ({ width = 640, height = 480 + KEYS_LINE, scale = 1, url = server.url } = {}) => browser.open(url, { width, height, scale }),
        done: async () => {
            await browser.close();
            await sound.stop();
            await server.close();
        },
    };
}

// Waits until the browser has drawn a frame with what the page shows now:
// its compositor may put the canvas on the screen a little later than the
// page drew it.
export function frame(page) {
    return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true)))));
}
