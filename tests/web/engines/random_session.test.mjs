// SPDX-License-Identifier: MIT
// The seeded random session of 1,000 keys in one engine
// (NASCORA_WEB_ENGINE), compared with the headless program at every key
// wait; a key starts the program again whenever it ends.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { headless, idle, playScript } from '../lib.mjs';
import { SESSION_KEYS, SESSION_SEED, session } from '../scripts.mjs';
import { ENGINE, needEngine, startEngine } from './engine.mjs';

needEngine();
let env;
before(async () => { env = await startEngine(); });
after(async () => { await env.done(); });

test(`${ENGINE}: a random session of ${SESSION_KEYS} keys, seed ${SESSION_SEED}, wait by wait`, { timeout: 1_200_000 }, async () => {
    const page = await env.open();
    let keys = session(SESSION_SEED, SESSION_KEYS), runs = 0, typed = 0;
    while (keys.length > 0) {
        const script = keys.join(' ');
        const oracle = headless(script);
        try {
            await playScript(page, script, oracle);
        } catch (error) {
            error.message = `${ENGINE}, seed ${SESSION_SEED}, run ${runs + 1} (keys ${typed + 1} on): ${error.message}`;
            throw error;
        }
        ++runs;
        if (oracle.exit === null) break;
        typed += oracle.pictures.length;
        keys = keys.slice(oracle.pictures.length);
        await page.keyboard.press('Space');
        assert.equal((await idle(page)).runs, runs + 1);
    }
    console.log(`# ${ENGINE}: ${SESSION_KEYS} keys in ${runs} runs`);
    assert.deepEqual(await page.pageErrors(), []);
    await page.close();
});
