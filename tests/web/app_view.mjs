// SPDX-License-Identifier: MIT
// The install dialog's pictures: the page as the installed app shows it on
// a phone (full screen, so the whole screen is the page's), upright and
// sideways, on the graph, played by taps on the pad. Shared by the tool
// that takes them (app_screenshots.mjs) and the test that holds them to
// the page and the headless program.
import { playScriptWith } from './lib.mjs';
import { padPresser } from './touch_input.mjs';

// Husband born on 10 May, wife on 23 August, as in the gallery; the cursor
// in May.
export const APP_SCRIPT = 'Enter Down Right*4 Down Right*9 Down Right*7 Down Right*22 Down Enter Right*130';

// A Pixel 7's screen, 412 x 915 CSS pixels, at 2 device pixels a CSS pixel
// (not its own 2.625, so that every box of the page falls on whole pixels
// and the picture on the canvas keeps its sharp edges): a picture of 824 x
// 1830 upright and 1830 x 824 sideways, within the 2.3 : 1 that an install
// dialog takes.
const SCREEN = { width: 412, height: 915 };
export const APP_SCALE = 2;
export const APP_VIEWS = [
    { file: 'screenshot-narrow.png', viewport: SCREEN },
    { file: 'screenshot-wide.png', viewport: { width: SCREEN.height, height: SCREEN.width } },
];

// A page of `view` on the graph, each picture on the way the headless
// program's (`oracle`, of APP_SCRIPT).
export async function openAppView(env, view, oracle) {
    const { devices } = await import('playwright-core');
    const context = await env.browser.newContext({ ...devices['Pixel 7'], viewport: view.viewport,
                                                   screen: view.viewport, deviceScaleFactor: APP_SCALE });
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.goto(`${env.server.url}?app`);
    await playScriptWith(page, APP_SCRIPT, padPresser(page), oracle);
    // The frame that shows the last picture.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    return page;
}

// The canvas's box on a screenshot of `page`, in device pixels.
export async function appCanvasBox(page) {
    const box = await page.locator('#screen').boundingBox();
    return { x: Math.round(box.x * APP_SCALE), y: Math.round(box.y * APP_SCALE),
             w: Math.round(box.width * APP_SCALE), h: Math.round(box.height * APP_SCALE) };
}
