// SPDX-License-Identifier: MIT
// What the touch tests share: pages in playwright's device emulation
// (touch, a phone's viewport and pixel ratio), and taps, swipes and held
// touches sent through the DevTools protocol as a touch screen sends them.

// Phones and a tablet, both ways round.
export const DEVICES = ['Pixel 7', 'Pixel 7 landscape', 'iPhone 13', 'iPad (gen 7)'];

// A page showing `url` (the site by default) as `device` shows it, with
// its errors collected in `page.errors`.
export async function openDevice(env, device, { init, url = env.server.url, contextOptions = {} } = {}) {
    // Imported here, so that a test without playwright-core can skip.
    const { devices } = await import('playwright-core');
    const descriptor = devices[device];
    if (!descriptor) throw new Error(`no device ${device}`);
    const context = await env.browser.newContext({ ...descriptor, ...contextOptions });
    if (init) await context.addInitScript(init);
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    page.on('console', (message) => {
        if (message.type() === 'error') page.errors.push(message.text());
    });
    await page.goto(url);
    return page;
}

// One finger on the page's touch screen, in CSS pixels.
export class Finger {
    constructor(page) {
        this.page = page;
        this.session = null;
    }

    async send(type, points) {
        this.session ??= await this.page.context().newCDPSession(this.page);
        await this.session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    }

    async down(x, y) { await this.send('touchStart', [{ x, y }]); }
    async move(x, y) { await this.send('touchMove', [{ x, y }]); }
    async up() { await this.send('touchEnd', []); }

    async tap(x, y) {
        await this.down(x, y);
        await this.up();
    }

    // From (x, y) by (dx, dy), in `steps` moves.
    async swipe(x, y, dx, dy, steps = 3) {
        await this.down(x, y);
        for (let i = 1; i <= steps; ++i) await this.move(x + (dx * i) / steps, y + (dy * i) / steps);
        await this.up();
    }
}

// The box of an element, CSS pixels.
export function box(page, selector) {
    return page.locator(selector).boundingBox();
}

const centre = (rect) => [rect.x + rect.width / 2, rect.y + rect.height / 2];

// The pad's button for a KeyboardEvent key name.
const padButton = (key) => `#pad button[data-key="${key}"]`;

// Presses each playwright key name with a tap on the pad's key for it.
export function padPresser(page, finger = new Finger(page)) {
    return async (key) => finger.tap(...centre(await box(page, padButton(key))));
}

// The travel of a swipe for one arrow: past the swipe's threshold (24 CSS
// pixels), short of a second key (12 more).
const SWIPE = 30;
const SWIPES = { ArrowLeft: [-SWIPE, 0], ArrowRight: [SWIPE, 0], ArrowUp: [0, -SWIPE], ArrowDown: [0, SWIPE] };

// Whether the page shows the graph, where a sideways drag takes the cursor
// to the finger rather than giving one arrow.
export const onGraph = (page) => page.evaluate(() => NascoraTextMirror.lines().some((line) => /^Use LEFT or RIGHT arrows/.test(line)));

// Presses Enter with a tap on the picture and the arrows with swipes on it
// (on the graph, Left and Right on the pad); the other keys with taps on
// the pad.
export function gesturePresser(page, finger = new Finger(page)) {
    const pad = padPresser(page, finger);
    return async (key) => {
        const [x, y] = centre(await box(page, '#screen'));
        if (key === 'Enter') await finger.tap(x, y);
        else if (SWIPES[key] && !(SWIPES[key][0] && await onGraph(page))) await finger.swipe(x, y, ...SWIPES[key]);
        else await pad(key);
    };
}

// Counts the keys the page gives the program, whatever gives them.
export function countKeys(page) {
    return page.evaluate(() => {
        const press = NascoraKeys.press;
        window.keysPressed = [];
        NascoraKeys.press = function (key) {
            window.keysPressed.push(key);
            return press.apply(this, arguments);
        };
    });
}
