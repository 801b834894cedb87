// SPDX-License-Identifier: MIT
// The page against the headless program: the window's end-to-end key
// scripts typed as real key events, the canvas compared with the headless
// pictures at every key wait, at every page pixel's centre; and keys typed
// in one burst while the program is busy, which must do what the headless
// program's groups do.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { needSite, openPage, playScript, start } from './lib.mjs';
import { BURSTS, SCRIPTS } from './scripts.mjs';

needSite();
let env;
before(async () => { env = await start(); });
after(async () => { await env.done(); });

for (const [name, script] of Object.entries(SCRIPTS)) {
    test(`${name}: ${script}`, async () => {
        const page = await openPage(env);
        await playScript(page, script);
        assert.deepEqual(page.errors, []);
        await page.context().close();
    });
}

for (const [name, script] of Object.entries(BURSTS)) {
    test(`keys in a burst, ${name}: ${script}`, async () => {
        const page = await openPage(env);
        await playScript(page, script);
        assert.deepEqual(page.errors, []);
        await page.context().close();
    });
}
