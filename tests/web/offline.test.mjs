// SPDX-License-Identifier: MIT
// The site as an app: after one visit it starts and plays with no network;
// a rebuilt site is taken at the next start, its old cache deleted, while a
// session already running goes on; the manifest and icons make it
// installable; and every way loading fails ends in its sentence. The site
// is served under a sub-path, as a project's page is.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import vm from 'node:vm';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { SITE, canvasDiffers, headless, idle, launchPersistent, needSite, start } from './lib.mjs';
import { serve } from './serve.mjs';

needSite();
const BASE = '/games/nascora/';
const SOURCE = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'src', 'backends', 'web');
let env, title, menu;
before(async () => {
    env = await start();
    [title, menu] = headless('Enter').pictures;
});
// The servers the tests start, closed even when a test fails.
const servers = [];
after(async () => {
    await Promise.all(servers.map((server) => server.close()));
    await env.done();
});

// A copy of the site to change, served at BASE.
async function siteCopy() {
    const dir = mkdtempSync(join(tmpdir(), 'nascora-site-'));
    cpSync(SITE, dir, { recursive: true });
    const server = await serve(dir, 0, { base: BASE });
    return { dir, server, done: async () => { await server.close(); rmSync(dir, { recursive: true, force: true }); } };
}

// Rewrites the service worker as the build does, after a file changed.
function rebuildWorker(dir) {
    const run = spawnSync('cmake', [`-DSITE=${dir}`, `-DTEMPLATE=${join(SOURCE, 'service_worker.js.in')}`, '-P',
                                    join(SOURCE, 'make_service_worker.cmake')], { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
}

const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30_000 });
const cacheNames = (page) => page.evaluate(() => caches.keys());

async function plays(page) {
    await idle(page);
    assert.equal(await canvasDiffers(page, title), null);
    await page.keyboard.press('Enter');
    await idle(page);
    assert.equal(await canvasDiffers(page, menu), null);
}

test('after one visit the page starts and plays with no network at all', async () => {
    const site = await siteCopy();
    const context = await env.browser.newContext({ viewport: { width: 640, height: 504 } });
    const page = await context.newPage();
    await page.goto(site.server.url);
    await idle(page);
    await controlled(page);
    const [name] = await cacheNames(page);
    assert.match(name, /^nascora-[0-9a-f]{16}$/);
    // No server and no network: the page comes from the cache.
    await site.done();
    await context.setOffline(true);
    const response = await page.reload();
    assert.equal(response.fromServiceWorker(), true);
    await plays(page);
    await context.close();
});

test('a rebuilt site is taken at the next start and its old cache deleted; a running session goes on', async () => {
    const site = await siteCopy();
    const context = await env.browser.newContext({ viewport: { width: 640, height: 504 } });
    const first = await context.newPage();
    await first.goto(site.server.url);
    await idle(first);
    await controlled(first);
    const [old] = await cacheNames(first);
    // The build changes a file, and so the service worker.
    const page = join(site.dir, 'index.html');
    writeFileSync(page, readFileSync(page, 'utf8').replace('</body>', '<!-- the next build -->\n</body>'));
    rebuildWorker(site.dir);
    // A start while the first session runs fetches the new build, which
    // takes over the cache; that start and the first session still run the
    // old one, undisturbed.
    const second = await context.newPage();
    await second.goto(site.server.url);
    await idle(second);
    for (const until = Date.now() + 30_000; ;) {
        const names = await cacheNames(second);
        if (names.length === 1 && names[0] !== old) break;
        assert.ok(Date.now() < until, `the caches are still ${names.join(', ')}`);
        await second.waitForTimeout(100);
    }
    assert.equal((await second.content()).includes('the next build'), false);
    await plays(first);
    await plays(second);
    // The next start is the new build's, from its cache.
    await site.server.close();
    await context.setOffline(true);
    const third = await context.newPage();
    await third.goto(site.server.url);
    assert.equal((await third.content()).includes('the next build'), true);
    const [now] = await cacheNames(third);
    assert.notEqual(now, old);
    await plays(third);
    await context.close();
    await site.done();
});

// The width and height a PNG says it has.
function pngSize(bytes) {
    assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
    return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test('installable: the manifest and its icons load with their types, and Chromium finds nothing missing', async () => {
    const profile = mkdtempSync(join(tmpdir(), 'nascora-profile-'));
    const context = await launchPersistent(profile);
    try {
        const page = context.pages()[0] ?? await context.newPage();
        const url = env.server.url;
        await page.goto(url);
        await idle(page);
        await controlled(page);
        // A GET on a kept-alive connection the server is closing meets a
        // reset; a browser sends it again, and so does this test.
        const get = (address) => page.request.get(address, { maxRetries: 2 });
        const manifest = await get(new URL('manifest.webmanifest', url).href);
        assert.equal(manifest.headers()['content-type'], 'application/manifest+json');
        const app = await manifest.json();
        assert.deepEqual([app.id, app.name, app.lang, app.start_url, app.scope, app.display, app.background_color, app.theme_color],
                         ['./', 'Nascora', 'en', './?app', '.', 'fullscreen', '#000000', '#000000']);
        assert.ok(app.categories.includes('games'));
        // The install dialog's pictures, one for each way a screen is held,
        // as large as they say.
        assert.deepEqual(app.screenshots.map((shot) => shot.form_factor), ['narrow', 'wide']);
        for (const shot of app.screenshots) {
            const picture = await get(new URL(shot.src, url).href);
            assert.equal(picture.headers()['content-type'], 'image/png', shot.src);
            assert.equal(pngSize(await picture.body()).join('x'), shot.sizes, shot.src);
            assert.ok(shot.label.length > 10);
        }
        const icons = app.icons.map((icon) => [icon.src, icon.sizes, icon.purpose ?? 'any']);
        assert.deepEqual(icons, [['icon-192.png', '192x192', 'any'], ['icon-512.png', '512x512', 'any'],
                                 ['icon-maskable-512.png', '512x512', 'maskable']]);
        const links = await page.evaluate(() => ['icon', 'apple-touch-icon'].map((rel) => document.querySelector(`link[rel="${rel}"]`).href));
        for (const [src, sizes] of [...app.icons.map((icon) => [new URL(icon.src, url).href, icon.sizes]),
                                    [links[0], '32x32'], [links[1], '180x180']]) {
            const icon = await get(src);
            assert.equal(icon.headers()['content-type'], 'image/png', src);
            assert.equal(pngSize(await icon.body()).join('x'), sizes, src);
        }
        assert.ok((await page.locator('meta[name="description"]').getAttribute('content')).length > 20);
        const session = await context.newCDPSession(page);
        const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
    } finally {
        await context.close();
        rmSync(profile, { recursive: true, force: true });
    }
});

// The sentence on the page once loading failed: the picture is gone.
async function sentence(page) {
    const note = page.locator('#note');
    await note.waitFor({ timeout: 30_000 });
    assert.equal(await page.locator('#screen').isVisible(), false);
    return note.textContent();
}

test('opened from the file system, the page says how to serve its folder', async () => {
    const context = await env.browser.newContext();
    const page = await context.newPage();
    await page.goto(pathToFileURL(join(SITE, 'index.html')).href);
    assert.match(await sentence(page), /cannot start from a file.*"python3 -m http\.server" in it/);
    await context.close();
});

// An answer of the site's own `file`, as `change` leaves it. It is made from
// the file itself, with no request to the server: the test is of the page.
function siteFile(file, change) {
    const contentType = file.endsWith('.wasm') ? 'application/wasm' : 'text/javascript';
    return { status: 200, contentType, body: change(readFileSync(join(SITE, file))) };
}

const FAILURES = {
    'a missing nascora.wasm': ['nascora.wasm', (route) => route.fulfill({ status: 404, body: 'not found' }),
                               /program file nascora\.wasm is missing from this site \(404\)/],
    'a refused request for nascora.wasm': ['nascora.wasm', (route) => route.abort('connectionrefused'),
                                           /network is gone or the site did not answer/],
    'the network gone for nascora.wasm': ['nascora.wasm', (route) => route.abort('internetdisconnected'),
                                          /network is gone or the site did not answer/],
    'a cut off nascora.wasm': ['nascora.wasm', (route) => route.fulfill(siteFile('nascora.wasm', (body) => body.subarray(0, 30000))),
                               /program file nascora\.wasm arrived cut off or damaged/],
    'a missing nascora.js': ['nascora.js', (route) => route.fulfill({ status: 404, body: 'not found' }),
                             /program file nascora\.js is missing from this site \(404\)/],
    'a cut off nascora.js': ['nascora.js', (route) => route.fulfill(siteFile('nascora.js', (body) => body.subarray(0, 20000))),
                             /program file nascora\.js arrived cut off or damaged/],
};

// A page that failed on a phone is its sentence alone, with a button that
// reloads (by touch, keyboard and screen reader: a focused button of that
// name): no pad, no hint, and no program started behind it.
async function failsAlone(context, expected) {
    const page = await context.newPage();
    await page.goto(env.server.url);
    const said = await sentence(page);
    assert.match(said, expected);
    assert.doesNotMatch(said, /WebAssembly/);
    const reload = page.getByRole('button', { name: 'Reload' });
    assert.equal(await reload.isVisible(), true);
    assert.equal(await reload.evaluate((button) => document.activeElement === button), true);
    // Time for a program that was wrongly let go on to show itself.
    await page.waitForTimeout(1000);
    const shown = await page.evaluate(() => ({
        pad: [...document.querySelectorAll('#pad button')].some((key) => key.getClientRects().length > 0),
        hints: ['touch-hint', 'keys-hint', 'page-line'].filter((id) => document.getElementById(id).getClientRects().length > 0),
        opened: window.nascoraProbe ? window.nascoraProbe.openedAt : null,
        screen: document.getElementById('screen').getClientRects().length > 0,
    }));
    assert.deepEqual(shown, { pad: false, hints: [], opened: null, screen: false });
    // The button reloads: with the fault gone, the page plays.
    await context.unrouteAll();
    await reload.click();
    await page.waitForLoadState();
    await idle(page);
    assert.equal(await canvasDiffers(page, title), null);
}

// A phone's screen, sharp enough to show each of the picture's pixels.
const PHONE = { viewport: { width: 412, height: 839 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };

for (const [name, [file, handle, expected]] of Object.entries(FAILURES)) {
    test(`${name} ends in its sentence`, async () => {
        // A first visit: nothing is cached yet.
        const context = await env.browser.newContext(PHONE);
        await context.route(`**/${file}`, handle);
        await failsAlone(context, expected);
        await context.close();
    });
}

// More ways to fail: the server's own error, and a script cut where what
// is left still parses as a whole script would.
const cutAtStatement = (body) => {
    const text = body.toString('utf8');
    // The first function's end past the middle that ends a statement of
    // the script itself, not of a function inside: what is left parses, and
    // only the missing last line tells it is cut off.
    for (let at = text.indexOf('}function ', 20000); at >= 0; at = text.indexOf('}function ', at + 1)) {
        const cut = text.slice(0, at + 1);
        try {
            new vm.Script(cut);
            return cut;
        } catch {
            // inside a function still: on to the next
        }
    }
    throw new Error('nascora.js has no statement boundary past 20000 characters');
};
const MORE_FAILURES = {
    'a server error for nascora.wasm': ['nascora.wasm', (route) => route.fulfill({ status: 500, body: 'oops' }),
                                        /site answered with an error \(500\) for nascora\.wasm/],
    'a server error for nascora.js': ['nascora.js', (route) => route.fulfill({ status: 503, body: 'busy' }),
                                      /site answered with an error \(503\) for nascora\.js/],
    'a refusal of nascora.wasm': ['nascora.wasm', (route) => route.fulfill({ status: 403, body: 'forbidden' }),
                                  /site refused to give its program file nascora\.wasm \(403\)/],
    'a refusal of nascora.js': ['nascora.js', (route) => route.fulfill({ status: 403, body: 'forbidden' }),
                                /site refused to give its program file nascora\.js \(403\)/],
    'a request for nascora.wasm the site thinks bad': ['nascora.wasm', (route) => route.fulfill({ status: 400, body: 'bad' }),
                                                       /site answered with an error \(400\) for nascora\.wasm/],
    'nascora.js cut off where a statement ends': ['nascora.js', (route) => route.fulfill(siteFile('nascora.js', cutAtStatement)),
                                                  /program file nascora\.js arrived cut off or damaged/],
    'nascora.js without its last line': ['nascora.js', (route) => route.fulfill(siteFile('nascora.js', (body) => {
        const text = body.toString('utf8');
        return text.slice(0, text.lastIndexOf('var NascoraWhole'));
    })), /program file nascora\.js arrived cut off or damaged/],
};

for (const [name, [file, handle, expected]] of Object.entries(MORE_FAILURES)) {
    test(`${name} ends in its sentence`, async () => {
        const context = await env.browser.newContext(PHONE);
        await context.route(`**/${file}`, handle);
        await failsAlone(context, expected);
        await context.close();
    });
}

test('a loading line shows at once, with no script, and a stalled load says so and offers to try again', async () => {
    const still = await env.browser.newContext({ javaScriptEnabled: false });
    const bare = await still.newPage();
    await bare.goto(env.server.url);
    assert.equal(await bare.locator('#loading').textContent(), 'Nascora is loading.');
    assert.equal(await bare.locator('#loading').isVisible(), true);
    await still.close();
    // nascora.wasm that never comes: the page goes on waiting, says why,
    // and "Try again" loads it afresh, which now works.
    const context = await env.browser.newContext({ viewport: { width: 640, height: 504 } });
    let stall = true;
    await context.route('**/nascora.wasm', (route) => (stall ? undefined : route.continue()));
    const page = await context.newPage();
    await page.goto(env.server.url);
    assert.equal(await page.locator('#loading').isVisible(), true);
    const retry = page.getByRole('button', { name: 'Try again' });
    await retry.waitFor({ timeout: 30_000 });
    assert.match(await page.locator('#loading').textContent(), /still loading: the network is slow/);
    stall = false;
    await retry.click();
    await idle(page);
    assert.equal(await page.locator('#loading').isVisible(), false);
    assert.equal(await canvasDiffers(page, title), null);
    await context.close();
});

// A server of the site at BASE whose answers a test can change: where
// `portal(file, nth)` says so for the nth request of a file, it answers
// with a page of its own, as a captive portal does; `cacheFor` lets the
// browser keep what it fetched. It counts the requests for each file.
async function changingServer(dir, { cacheFor = 0 } = {}) {
    const served = { portal: () => false, counts: new Map() };
    const server = createServer((request, response) => {
        const path = new URL(request.url, 'http://x').pathname.slice(BASE.length) || 'index.html';
        served.counts.set(path, (served.counts.get(path) ?? 0) + 1);
        if (served.portal(path, served.counts.get(path))) {
            response.writeHead(200, { 'Content-Type': 'text/html' }).end('<p>Sign in to the hotel\'s network</p>');
            return;
        }
        try {
            const body = readFileSync(join(dir, path));
            const type = { html: 'text/html', js: 'text/javascript', wasm: 'application/wasm', png: 'image/png',
                           webmanifest: 'application/manifest+json' }[path.split('.').pop()];
            response.writeHead(200, { 'Content-Type': type ?? 'application/octet-stream',
                                      'Cache-Control': cacheFor ? `max-age=${cacheFor}` : 'no-store' }).end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    served.url = `http://127.0.0.1:${server.address().port}${BASE}`;
    served.close = () => new Promise((done) => {
        server.closeAllConnections();
        if (server.listening) server.close(done);
        else done();
    });
    servers.push(served);
    return served;
}

const cachedSizes = (page) => page.evaluate(async () => {
    const [name] = await caches.keys();
    const cache = await caches.open(name);
    const sizes = {};
    for (const request of await cache.keys())
        sizes[new URL(request.url).pathname.split('/').pop()] = (await (await cache.match(request)).arrayBuffer()).byteLength;
    return sizes;
});
const siteSizes = () => Object.fromEntries(['index.html', 'nascora.js', 'nascora.wasm']
    .map((name) => [name, readFileSync(join(SITE, name)).length]));
const keptSizes = async (page) => {
    const sizes = await cachedSizes(page);
    return Object.fromEntries(['index.html', 'nascora.js', 'nascora.wasm'].map((name) => [name, sizes[name]]));
};

test('the worker keeps only this build\'s bytes: a captive portal while it installs leaves nothing cached', async () => {
    const served = await changingServer(SITE);
    // The page gets what it needs; the worker's fetches of the program's
    // files meet the portal.
    served.portal = (file, nth) => (file === 'nascora.wasm' || file === 'nascora.js') && nth > 1;
    const context = await env.browser.newContext({ viewport: { width: 640, height: 504 } });
    // The page's own registration, kept: it resolves once its worker is
    // installing, whereas a registration looked up earlier may have no
    // worker yet, so that its install was still to come.
    await context.addInitScript(() => {
        const register = navigator.serviceWorker.register.bind(navigator.serviceWorker);
        navigator.serviceWorker.register = (...args) => {
            const registered = register(...args);
            window.nascoraRegistered = registered.catch(() => null);
            return registered;
        };
    });
    const page = await context.newPage();
    await page.goto(served.url);
    await idle(page);
    const state = await page.evaluate(async () => {
        while (!window.nascoraRegistered) await new Promise((done) => setTimeout(done, 50));
        const registration = await window.nascoraRegistered;
        if (!registration) return 'not registered';
        const worker = registration.installing || registration.waiting || registration.active;
        // None at all: its install failed and it is gone already.
        if (!worker) return 'redundant';
        while (worker.state !== 'redundant' && worker.state !== 'activated')
            await new Promise((done) => worker.addEventListener('statechange', done, { once: true }));
        return worker.state;
    });
    assert.equal(state, 'redundant');
    assert.deepEqual(await cacheNames(page), []);
    // Back to the real network: the next start plays, and its worker keeps
    // the build's own files.
    served.portal = () => false;
    await page.reload();
    await plays(page);
    await controlled(page);
    assert.deepEqual(await keptSizes(page), siteSizes());
    await context.close();
    await served.close();
});

test('a damaged cached file is dropped and fetched again, and the reload plays', async () => {
    const served = await changingServer(SITE);
    const context = await env.browser.newContext({ viewport: { width: 640, height: 504 } });
    const page = await context.newPage();
    await page.goto(served.url);
    await idle(page);
    await controlled(page);
    // The cache's nascora.wasm becomes a portal's page, and nascora.js is cut.
    await page.evaluate(async () => {
        const [name] = await caches.keys();
        const cache = await caches.open(name);
        const js = await (await cache.match('nascora.js')).text();
        await cache.put('nascora.wasm', new Response('<p>Sign in</p>', { headers: { 'Content-Type': 'text/html' } }));
        await cache.put('nascora.js', new Response(js.slice(0, js.length >> 1), { headers: { 'Content-Type': 'text/javascript' } }));
    });
    await page.reload();
    await plays(page);
    assert.deepEqual(await keptSizes(page), siteSizes());
    // Offline, a damaged copy is no start, but the page says the network
    // is gone rather than the file damaged for ever.
    await page.evaluate(async () => {
        const [name] = await caches.keys();
        await (await caches.open(name)).put('nascora.wasm', new Response(''));
    });
    await context.setOffline(true);
    await page.reload().catch(() => {});
    await context.setOffline(false);
    await page.reload();
    await plays(page);
    await context.close();
    await served.close();
});

test('the first visit downloads each file once where the browser may keep it', async () => {
    const served = await changingServer(SITE, { cacheFor: 600 });
    const context = await env.browser.newContext({ viewport: { width: 640, height: 504 } });
    const page = await context.newPage();
    await page.goto(served.url);
    await idle(page);
    await controlled(page);
    assert.deepEqual(await keptSizes(page), siteSizes());
    assert.deepEqual([served.counts.get('nascora.js'), served.counts.get('nascora.wasm')], [1, 1]);
    await context.close();
    await served.close();
});

test('with too little storage to keep the site, the page plays and says so once', async () => {
    const context = await env.browser.newContext({ viewport: { width: 640, height: 504 } });
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send('Storage.overrideQuotaForOrigin', { origin: new URL(env.server.url).origin, quotaSize: 20_000 });
    await page.goto(env.server.url);
    await idle(page);
    const line = page.locator('#page-line');
    await line.waitFor({ timeout: 30_000 });
    assert.match(await line.textContent(), /Too little storage here to keep Nascora for use offline; it plays online/);
    assert.deepEqual(await cacheNames(page), []);
    // Said until the next key, and not again at the next start.
    await plays(page);
    assert.equal(await line.isVisible(), false);
    await page.reload();
    await plays(page);
    await page.waitForTimeout(1000);
    assert.equal(await line.isVisible(), false);
    await context.close();
});

// Each file of the site the worker keeps, with its SHA-256.
function siteHashes() {
    // Not the server's compressed copies, which are no files of the site.
    const names = readdirSync(SITE).filter((name) => name !== 'service_worker.js' && !/\.(br|gz)$/.test(name)).sort();
    return Object.fromEntries(names.map((name) => [name, createHash('sha256').update(readFileSync(join(SITE, name))).digest('hex')]));
}

// What the cache holds: each entry's name and the SHA-256 of its bytes.
const cachedHashes = (page) => page.evaluate(async () => {
    const [name] = await caches.keys();
    if (!name) return {};
    const cache = await caches.open(name);
    const held = {};
    for (const request of await cache.keys()) {
        const bytes = await (await cache.match(request)).arrayBuffer();
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
        held[new URL(request.url).pathname.split('/').pop()] = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
    }
    return Object.fromEntries(Object.entries(held).sort(([a], [b]) => a.localeCompare(b)));
});

// Waits until the cache holds every file of the site, each passing its check.
async function cacheWhole(page, why) {
    const want = siteHashes();
    let held = {};
    for (const until = Date.now() + 30_000; Date.now() < until; await page.waitForTimeout(100)) {
        held = await cachedHashes(page);
        if (JSON.stringify(held) === JSON.stringify(want)) return;
    }
    assert.deepEqual(held, want, why);
}

// What can befall a kept file, done to the files `names` in the page's cache.
const spoil = (page, fault, names) => page.evaluate(async ([fault, names]) => {
    const [name] = await caches.keys();
    const cache = await caches.open(name);
    for (const file of names) {
        const found = await cache.match(file);
        const headers = { 'Content-Type': found.headers.get('Content-Type') ?? '' };
        if (fault === 'deleted') {
            await cache.delete(file);
        } else if (fault === 'emptied') {
            await cache.put(file, new Response('', { headers }));
        } else if (fault === 'replaced') {
            await cache.put(file, new Response('<p>Sign in to the hotel\'s network</p>', { headers: { 'Content-Type': 'text/html' } }));
        } else {
            // One byte changed: the size is still right, the content is not.
            const bytes = new Uint8Array(await found.arrayBuffer());
            bytes[bytes.length >> 1] ^= 0x20;
            await cache.put(file, new Response(bytes, { headers }));
        }
    }
}, [fault, names]);

test('the cache mends itself: every kept file spoilt, found online or offline, is whole again after the next online start', async () => {
    const served = await changingServer(SITE);
    const names = Object.keys(siteHashes());
    for (const fault of ['deleted', 'emptied', 'replaced', 'one byte changed']) {
        for (const found of ['online', 'offline']) {
            const why = `${fault}, found ${found}`;
            const context = await env.browser.newContext({ viewport: { width: 640, height: 504 } });
            const page = await context.newPage();
            await page.goto(served.url);
            await idle(page);
            await controlled(page);
            await cacheWhole(page, `${why}: the first visit`);
            await spoil(page, fault, names);
            if (found === 'offline') {
                // Neither the cache nor the network has the page: the
                // worker's own page says so and offers to reload.
                await context.setOffline(true);
                await page.reload();
                assert.match(await page.locator('#note').textContent(), /needs the network once more/, why);
                assert.equal(await page.getByRole('button', { name: 'Reload' }).isVisible(), true, why);
                await context.setOffline(false);
                await page.getByRole('button', { name: 'Reload' }).click();
                await page.waitForLoadState();
            } else {
                await page.reload();
            }
            await plays(page);
            await cacheWhole(page, why);
            await context.close();
        }
    }
    await served.close();
});

test('a kept file lost offline: the page says once that it needs the network, and mends at the next start online', async () => {
    const served = await changingServer(SITE);
    const context = await env.browser.newContext({ viewport: { width: 640, height: 504 } });
    const page = await context.newPage();
    await page.goto(served.url);
    await idle(page);
    await controlled(page);
    await cacheWhole(page, 'the first visit');
    // The program's own file: the start stops at a sentence of its own,
    // with a button that reloads; online, that reload plays.
    await spoil(page, 'one byte changed', ['nascora.wasm']);
    await context.setOffline(true);
    await page.reload();
    assert.match(await sentence(page), /copy on this device lost its program file nascora\.wasm and needs the network once more/);
    assert.equal(await page.locator('#pad').isVisible(), false);
    await context.setOffline(false);
    const reload = page.getByRole('button', { name: 'Reload' });
    assert.equal(await reload.evaluate((button) => document.activeElement === button), true, 'the button has the focus');
    await page.keyboard.press('Enter');
    await page.waitForLoadState();
    await plays(page);
    await cacheWhole(page, 'after the reload');
    // A file the start does not need: it plays, and says once what is lost.
    await spoil(page, 'deleted', ['favicon.png', 'icon-512.png']);
    await context.setOffline(true);
    await page.reload();
    await idle(page);
    const line = page.locator('#page-line');
    await line.waitFor({ timeout: 30_000 });
    assert.match(await line.textContent(), /needs the network once more/);
    await plays(page);
    await context.setOffline(false);
    await page.reload();
    await plays(page);
    await cacheWhole(page, 'after the start online');
    await page.waitForTimeout(500);
    assert.equal(await line.isVisible(), false);
    await context.close();
    await served.close();
});
