// SPDX-License-Identifier: MIT
// The window played by ear: Debian's Orca with its default settings on a
// desktop of the test's own (tests/web/orca/desktop.mjs), the keys typed by
// XTEST, so that each goes to Orca first through the window's bridge. A
// session from the title to the end, Orca's words after each key asserted
// from its debug log, nothing said twice; its braille for the menu row and
// the readout; "where am I" (KP_Enter) answered by Orca and never given to
// the program. Then Orca stopped mid-session and started again: the window
// plays on meanwhile and the new Orca reads it.
//
//   node window.test.mjs NASCORA
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { missingPackages, startDesktop, until, utterances } from '../../web/orca/desktop.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const NASCORA = process.argv[2];
{
    const missing = missingPackages();
    if (!NASCORA || !existsSync(NASCORA)) missing.push(`the window (${NASCORA})`);
    if (missing.length) {
        console.log(`SKIP (Orca in the window): no ${missing.join(', no ')}`);
        process.exit(77);
    }
}

const MENU = ['Menu.', 'List with 7 items.', 'INSTRUCTION: RETURN to make.'];
const GRAPH = 'Graph for husband 1 February, wife 1 January horizontal slider 1 January: GIRL, 86 %';

// A session, a step a row: the keys typed at once, and what Orca says
// after them, in order, its echo of the key's name left out.
const SESSION = [
    { keys: ['space'], says: MENU },
    { keys: ['Down'], says: ["HUSBAND'S BIRTHDAY (Month): January."] },
    { keys: ['Right'], says: ["HUSBAND'S BIRTHDAY (Month): February."] },
    { keys: ['Up'], says: ['INSTRUCTION: RETURN to make.'] },
    { keys: ['Return'], says: [/^Instruction panel\./] },
    { keys: ['Escape'], says: MENU },
    // Where am I: Orca's own, the program does not get Enter.
    { keys: ['KP_Enter'], says: ['list item.', 'INSTRUCTION: RETURN to make.', '1 of 7.'] },
    { keys: ['Up'], says: ['EXIT: RETURN to make.'] },
    { keys: ['Up'], says: ['MAKE PICTURE: RETURN to make.'] },
    { keys: ['Return'], says: [GRAPH] },
    { keys: ['Right'], says: ['2 January: GIRL, 86 %'] },
    { keys: ['Right'], says: ['3 January: GIRL, 86 %'] },
    // A burst: each step said at most once, the last where it stopped.
    { keys: Array(10).fill('Right'), burst: /^13 January: (BOY|GIRL), \d+ %$/ },
    { keys: ['KP_Enter'], says: [/^Graph for husband 1 February, wife 1 January horizontal slider 13 January: /] },
    { keys: ['Escape'], says: MENU },
];

const ECHOES = new Set(['space', 'return', 'escape', 'down', 'up', 'right', 'left', 'enter']);
// Orca may also say the window's new title when the screen changes, before
// the new screen's widget takes the focus, as it does for any window whose
// title changes while it is active; whether it does depends on which event
// it handles first, so the title is left out like the key's echo.
const WINDOW_TITLE = /^Nascora - \w+$/;
const spoken = (said) => said.filter((text) => !ECHOES.has(text.toLowerCase()) && !WINDOW_TITLE.test(text));
const matches = (text, want) => (want instanceof RegExp ? want.test(text) : text === want);

let desktop, window;
before(async () => {
    desktop = await startDesktop();
});
after(async () => {
    await desktop?.done();
});

// Types `keys` and waits until Orca has said `says` after them (and has
// been quiet since for a moment: nothing more, nothing twice).
async function step(said, keys, says, what, burst) {
    const from = said().length;
    desktop.key(...keys);
    if (burst) {
        const got = await until(() => {
            const now = spoken(said().slice(from));
            return now.length && burst.test(now[now.length - 1]) ? now : null;
        }, () => `${what}: ${burst} after the burst, heard ${JSON.stringify(spoken(said().slice(from)))}`);
        assert.equal(new Set(got).size, got.length, `said twice: ${JSON.stringify(got)}`);
        return got;
    }
    let last = -1, stable = 0;
    const got = await until(async () => {
        const now = spoken(said().slice(from));
        const done = now.length >= says.length && says.every((want, i) => matches(now[i], want));
        if (!done) return null;
        stable = now.length === last ? stable + 1 : 0;
        last = now.length;
        return stable >= 5 ? now : null;  // half a second without more
    }, () => `${what}: ${JSON.stringify(says)} after ${keys.join(' ')}, heard ${JSON.stringify(spoken(said().slice(from)))}`);
    assert.equal(got.length, says.length, `${what} (${keys.join(' ')}): said ${JSON.stringify(got)}`);
    return got;
}

function braille(log) {
    return [...log.matchAll(/BRAILLE LINE:\s*'(.*)'/g)].map((found) => found[1]);
}

test('a session by ear, then Orca stopped and started again', async () => {
    let stderr = '';
    window = desktop.start(NASCORA, ['--verbose', '--no-speak']);
    window.stderr.on('data', (chunk) => { stderr += chunk; });
    window.on('exit', (code) => { window.ended = code; });
    await until(() => desktop.said().some((text) => text === 'Title panel.'), () => `the title, heard ${JSON.stringify(desktop.said())}`);
    await until(() => /the window is on the accessibility bus/.test(stderr), () => `stderr: ${stderr}`);

    for (const { keys, says, burst } of SESSION) await step(desktop.said, keys, says, 'the session', burst);
    const lines = braille(desktop.log());
    assert.ok(lines.some((line) => /Nascora - Menu frame .*MAKE PICTURE: RETURN to make list item/.test(line)), lines.slice(-5).join('\n'));
    assert.ok(lines.some((line) => /Nascora - Graph frame .*13 January: (BOY|GIRL), \d+ % horizontal slider/.test(line)), lines.slice(-5).join('\n'));
    assert.equal(window.ended, undefined, 'the window plays on');

    // Orca stopped mid-session: the window plays on without it.
    process.kill(-desktop.orca.pid, 'SIGKILL');
    await until(() => desktop.orcaEnded !== undefined, 'Orca to end');
    desktop.key('Down');
    desktop.key('Up');
    // A new Orca reads the window where it is.
    const log = join(desktop.root, 'orca-again.log');
    writeFileSync(log, '');
    desktop.start('/usr/bin/python3', [join(HERE, '..', '..', 'web', 'orca', 'run_orca.py'), log]);
    const again = () => utterances(readFileSync(log, 'utf8'));
    // It finds the window's focus on its own: the row the keys left.
    await until(() => again().includes('INSTRUCTION: RETURN to make.'),
        () => `the new Orca to read the menu, heard ${JSON.stringify(again())}`);
    await step(again, ['Up'], ['EXIT: RETURN to make.'], 'the new Orca');
    await step(again, ['Return'], [/^End panel\./], 'the new Orca');
    desktop.key('space');
    await until(() => window.ended !== undefined, 'the window to end');
    assert.equal(window.ended, 1);
});
