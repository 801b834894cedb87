// SPDX-License-Identifier: MIT
// The page against the headless program: the window's end-to-end key
// scripts typed as real key events, the canvas compared with the headless
// pictures at every key wait, at every page pixel's centre; and keys typed
// in one burst while the program is busy, which must do what the headless
// program's groups do.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { BurstMissed, needSite, openPage, playScript, playScriptWith, retryingBurst, start, typeBurst } from './lib.mjs';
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
    test(`keys in a burst, ${name}: ${script}`, () => retryingBurst(async () => {
        const page = await openPage(env);
        try {
            await playScript(page, script);
            assert.deepEqual(page.errors, []);
        } finally {
            await page.context().close();
        }
    }));
}

// The check itself: a burst whose keys come after the beep is over (here a
// pause of 300 ms after the key before it) is no pass, but a set-up fault,
// tried twice.
test('a burst typed after the beep fails as a set-up fault', async () => {
    const script = BURSTS['dropped after a beep'];
    let tries = 0;
    const slow = async () => {
        ++tries;
        const page = await openPage(env);
        const burst = async ([first, ...rest]) => {
            await page.keyboard.press(first);
            await page.waitForTimeout(300);
            await typeBurst(page, rest);
        };
        try {
            await playScriptWith(page, script, (key) => page.keyboard.press(key), undefined, burst);
        } finally {
            await page.context().close();
        }
    };
    await assert.rejects(retryingBurst(slow), (error) => error instanceof BurstMissed &&
        /^set-up fault, .*the program waited for a key again before ArrowDown came/.test(error.message));
    assert.equal(tries, 2);
});
