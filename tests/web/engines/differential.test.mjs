// SPDX-License-Identifier: MIT
// The page against the headless program in one engine (NASCORA_WEB_ENGINE):
// the end-to-end key scripts and the bursts typed during a beep, the canvas
// compared with the headless pictures at every key wait, at every page
// pixel's centre (by a digest made in the page).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { playScript, retryingBurst } from '../lib.mjs';
import { BURSTS, SCRIPTS } from '../scripts.mjs';
import { ENGINE, needEngine, startEngine } from './engine.mjs';

needEngine();
let env;
before(async () => { env = await startEngine(); });
after(async () => { await env.done(); });

for (const [name, script] of [...Object.entries(SCRIPTS), ...Object.entries(BURSTS).map(([name, script]) => [`keys in a burst, ${name}`, script])]) {
    test(`${ENGINE}: ${name}: ${script}`, () => retryingBurst(async () => {
        const page = await env.open();
        try {
            await playScript(page, script);
            assert.deepEqual(await page.pageErrors(), []);
        } finally {
            await page.close();
        }
    }));
}
