// The page against the headless program: the window's end-to-end key
// scripts typed as real key events, the canvas compared with the headless
// pictures at every key wait, at every page pixel's centre; and keys typed
// in one burst while the program is busy, which must do what the headless
// program's groups do.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { needSite, openPage, playScript, start } from './lib.mjs';

needSite();
let env;
before(async () => { env = await start(); });
after(async () => { await env.done(); });

const SCRIPTS = {
    'title prompt, Esc quits': 'Esc',
    'menu values': 'Enter Down Right Right Down Right Left',
    'instruction window': 'Enter Enter Space Down',
    'graph cursor': 'Enter Down Right End Up Enter Right Right Left Esc Down',
    'exit from the menu': 'Enter End Enter Space',
    'a refused key beeps': 'Enter Esc End Enter Space',
};

for (const [name, script] of Object.entries(SCRIPTS)) {
    test(`${name}: ${script}`, async () => {
        const page = await openPage(env);
        await playScript(page, script);
        assert.deepEqual(page.errors, []);
        await page.context().close();
    });
}

// During a refused key's beep the program sleeps, and keys typed then wake it
// and are read into the ring, to be dropped by the menu's flush before its
// next key, or read at once where nothing flushes.
const BURSTS = {
    'dropped after a beep': 'Enter Esc { Down Down Right } Down',
    'dropped after a beep on the graph': 'Enter End Up Enter Up { Right Right } Left',
};

for (const [name, script] of Object.entries(BURSTS)) {
    test(`keys in a burst, ${name}: ${script}`, async () => {
        const page = await openPage(env);
        await playScript(page, script);
        assert.deepEqual(page.errors, []);
        await page.context().close();
    });
}
