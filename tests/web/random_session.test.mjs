// A seeded random session of 1,000 keys typed into the page, compared with
// the headless program wait by wait. When the program ends, a key starts it
// again and the rest of the keys go on from the title, as a new headless
// run. NASCORA_SEED picks another session; a failure names the seed and the
// script to replay with nascora-headless.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { headless, idle, needSite, openPage, playScript, start } from './lib.mjs';

needSite();
let env;
before(async () => { env = await start(); });
after(async () => { await env.done(); });

const KEYS = 1000;
const SEED = Number(process.env.NASCORA_SEED ?? 20261222);

// A small seeded generator (mulberry32), so that a session replays exactly.
function generator(seed) {
    let a = seed >>> 0;
    return () => {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = Math.imul(a ^ (a >>> 15), 1 | a);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// Weighted so that every screen comes round: moves and Enter most, Esc
// now and then, and characters the screens ignore. The key script's own
// marks ({ } *) are no keys here, nor Tab, which the page leaves to the
// browser.
const CHOICES = [
    [18, ['Up', 'Down']], [22, ['Left', 'Right']], [14, ['Enter']], [3, ['Esc']],
    [10, ['Home', 'End', 'PgUp', 'PgDn']], [6, ['Space', 'Backspace', 'Ins', 'Del']],
    [6, ['F1', 'F2', 'F5', 'F10', 'F11', 'F12']],
    [18, [...'abcxyzABZ0123789!@#%&()-=+[];:\'",.<>/?'.split('')]],
];

function session(seed, count) {
    const random = generator(seed);
    const total = CHOICES.reduce((sum, [weight]) => sum + weight, 0);
    const keys = [];
    while (keys.length < count) {
        let roll = random() * total;
        const [, names] = CHOICES.find(([weight]) => (roll -= weight) < 0) ?? CHOICES.at(-1);
        keys.push(names[Math.floor(random() * names.length)]);
    }
    return keys;
}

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
