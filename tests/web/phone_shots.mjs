// SPDX-License-Identifier: MIT
// Draws the gallery's pictures of the page on a phone, upright and sideways:
// Chromium's emulation of a Pixel 7 on the graph, played by taps on the pad.
//
//   NASCORA_WEB_SITE=SITE node phone_shots.mjs OUT_DIR
import { idle, start } from './lib.mjs';
import { openDevice, padPresser } from './touch_input.mjs';

const out = process.argv[2];
if (!out || !process.env.NASCORA_WEB_SITE) {
    console.error('usage: NASCORA_WEB_SITE=SITE node phone_shots.mjs OUT_DIR');
    process.exit(2);
}
// Husband born on 10 May, wife on 23 August, as in the gallery; the
// cursor in May.
const keys = ['Enter', 'ArrowDown', ...Array(4).fill('ArrowRight'), 'ArrowDown', ...Array(9).fill('ArrowRight'),
              'ArrowDown', ...Array(7).fill('ArrowRight'), 'ArrowDown', ...Array(22).fill('ArrowRight'),
              'ArrowDown', 'Enter', ...Array(130).fill('ArrowRight')];
const env = await start();
try {
    for (const [device, name] of [['Pixel 7', 'phone-portrait'], ['Pixel 7 landscape', 'phone-landscape']]) {
        const page = await openDevice(env, device);
        const press = padPresser(page);
        await idle(page);
        for (const key of keys) {
            await press(key);
            await idle(page);
        }
        await page.screenshot({ path: `${out}/${name}.png`, scale: 'css' });
        console.log(`${out}/${name}.png`);
        await page.context().close();
    }
} finally {
    await env.done();
}
