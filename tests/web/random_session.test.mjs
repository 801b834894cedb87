// SPDX-License-Identifier: MIT
// A seeded random session of 1,000 keys typed into the page, compared with
// the headless program wait by wait. When the program ends, a key starts it
// again and the rest of the keys go on from the title, as a new headless
// run. NASCORA_SEED picks another session; a failure names the seed and the
// script to replay with nascora-headless.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { headless, idle, needSite, openPage, playScript, start } from './lib.mjs';
import { SESSION_KEYS, SESSION_SEED, session } from './scripts.mjs';

needSite();
let env;
before(async () => { env = await start(); });
after(async () => { await env.done(); });

const KEYS = SESSION_KEYS, SEED = SESSION_SEED;

test(`a random session of ${KEYS} keys, seed ${SEED}, wait by wait`, { timeout: 1_200_000 }, async () => {
    const page = await openPage(env);
    let keys = session(SEED, KEYS), runs = 0, typed = 0;
    while (keys.length > 0) {
        const script = keys.join(' ');
        const oracle = headless(script);
        try {
            await playScript(page, script, oracle);
        } catch (error) {
            error.message = `seed ${SEED}, run ${runs + 1} (keys ${typed + 1} on): ${error.message}`;
            throw error;
        }
        ++runs;
        if (oracle.exit === null) break;
        // Each wait took one key; the last one ended the run.
        typed += oracle.pictures.length;
        keys = keys.slice(oracle.pictures.length);
        await page.keyboard.press('Space');
        assert.equal((await idle(page)).runs, runs + 1);
    }
    console.log(`# ${KEYS} keys in ${runs} runs`);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});
