// SPDX-License-Identifier: MIT
// The page played by ear: Debian's Orca with its default settings on a
// desktop of the test's own, the page in Firefox ESR or Chromium
// (NASCORA_ORCA_BROWSER), the keys typed by XTEST. A whole session, what
// Orca says after each key asserted from its debug log: the title once on
// load, the menu's selected row on entry and as it moves on the first
// Down, values changed in place, the instruction and its text, the graph's
// birthdays and readout, a burst of steps said once, a refused key
// silent, the reset of the birthdays, the end and its note; Tab and
// Shift+Tab out of the page and back with the session still playing; a
// new run after the end, still in focus mode. Nothing is said twice, and
// Orca never falls back to browse mode.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';

import { SITE } from '../lib.mjs';
import { serve } from '../serve.mjs';
import { browserMissing } from './browsers.mjs';
import { missingPackages, startDesktop, until } from './desktop.mjs';
import { loadedOnce } from './page_start.mjs';

const BROWSER = process.env.NASCORA_ORCA_BROWSER ?? 'firefox';

{
    const missing = missingPackages();
    const browser = browserMissing(BROWSER);
    if (browser) missing.push(browser);
    if (!existsSync(join(SITE, 'nascora.wasm'))) missing.push(`the site (${SITE || 'unset'}): build it with tools/dev.sh web`);
    if (missing.length) {
        console.log(`SKIP (Orca, ${BROWSER}): no ${missing.join(', no ')}`);
        process.exit(process.env.NASCORA_WEB_REQUIRED ? 1 : 77);
    }
}

let desktop, site;
before(async () => {
    site = await serve(SITE);
    desktop = await startDesktop();
});
after(async () => {
    await desktop?.done();
    site?.close();
});

// What Orca says of the menu as the focus comes to it, and the status
// line after it, as a sighted player reads it there.
const MENU = ['Menu List with 7 items', 'INSTRUCTION: RETURN to make.'];
const MENU_ENTERED = [...MENU, 'Use menu to Change data.'];
const GRAPH = 'Graph for husband 31 February, wife 1 January horizontal slider';
const GRAPH_KEYS = 'Use LEFT or RIGHT arrows to move cursor. ESC abort.';
const END = 'Nascora team 2026 Good luck ! Nascora, made in 2026 by the Nascora team. ' +
    'Thank You for using it ! Press Any key to Return to DOS.';

// The instruction as its live region says it: in focus mode Orca reads
// the toolbar's name, not the sentences in it.
const INSTRUCTION_SAID = '11 lines; any key returns. This program gives You a chance to define sex of future baby. ' +
    'For defining You should know husband\'s and wife\'s birthdays. WORKING with menu: Set in menu husband\'s and ' +
    'wife\'s birthdays (month and day). For setting use arrow keys. Then put cursor on the line MAKE PICTURE and ' +
    'press RETURN. At the screen You will see graph of sex of the baby. For defining sex of future baby You should ' +
    'move cursor to the RIGHT or to the LEFT. At the right window of the screen You may see the date of possible ' +
    'conception. WARNING: For getting right result avoid borders of the graph ! ( Use \'+\' or \'-\' 5 days from ' +
    'border ). FOR WIFE: You should yourselves take into consideration change of Your cycle !';

// A session, a step a row: the keys typed at once (xdotool's names), and
// every utterance of the page after them, in order, Orca's echo of the
// key left out ([] for a key that only beeps). Steps marked `away` leave
// the page: what the browser says there is its own, and only whether
// anything of the page is said is checked.
const SESSION = [
    { keys: ['space'], says: MENU_ENTERED },
    // The first birthday row selected: how its value changes, once.
    { keys: ['Down'], says: ['HUSBAND\'S BIRTHDAY (Month): January.', 'Left or Right changes it.'] },
    { keys: ['Right'], says: ['HUSBAND\'S BIRTHDAY (Month): February.'] },
    { keys: ['Down'], says: ['HUSBAND\'S BIRTHDAY (Date): 1.'] },
    { keys: ['Left'], says: ['HUSBAND\'S BIRTHDAY (Date): 31.'] },
    { keys: ['Up'], says: ['HUSBAND\'S BIRTHDAY (Month): February.'] },
    { keys: ['Up'], says: ['INSTRUCTION: RETURN to make.'] },
    // The toolbar's name and the live region with the instruction's text,
    // in either order.
    { keys: ['Return'], says: ['Instruction tool bar.', INSTRUCTION_SAID], anyOrder: true },
    // The window leaves its own status line.
    { keys: ['Escape'], says: [...MENU, 'Use menu to change data.'] },
    { keys: ['Up'], says: ['EXIT: RETURN to make.'] },
    { keys: ['Up'], says: ['MAKE PICTURE: RETURN to make.'] },
    // Enter then Right with no pause: the step read with the slider, or
    // after it, and never both.
    { keys: ['Return', 'Right'], either: [[`${GRAPH} 1 January: GIRL, 74 %`, GRAPH_KEYS, '2 January: GIRL, 74 %'],
                                          [`${GRAPH} 2 January: GIRL, 74 %`, GRAPH_KEYS]] },
    // Ten steps in one burst: heard where they stopped.
    { keys: Array(10).fill('Right'), says: ['12 January: GIRL, 72 %'] },
    { keys: ['Left', 'Left', 'Left', 'Left', 'Left', 'Left', 'Left', 'Left', 'Left', 'Left', 'Left', 'Left', 'Left'],
      says: ['30 December: BOY, 74 %'] },
    // A key the graph refuses only beeps; the program empties its keyboard
    // buffer after the beep, so the key after it is one the program does
    // not take: Tab, out of the page, where nothing of the page is said.
    { keys: ['Up'], says: [] },
    { keys: ['Tab'], away: true },
    { keys: ['shift+Tab'], back: [`${GRAPH} 30 December: BOY, 74 %`, GRAPH_KEYS, 'Focus mode'] },
    { keys: ['Left'], says: ['29 December: BOY, 74 %'] },
    { keys: ['Escape'], says: [...MENU, 'both birthdays back to 1 January. Use menu to Change data.'] },
    { keys: ['Tab'], away: true },
    { keys: ['shift+Tab'], back: [...MENU, 'Focus mode'] },
    { keys: ['Down'], says: ['HUSBAND\'S BIRTHDAY (Month): January.'] },
    { keys: ['End'], says: ['EXIT: RETURN to make.'] },
    { keys: ['Return'], says: ['End tool bar.', END] },
    { keys: ['space'], says: ['Nascora has ended. Press a key to start it again.'] },
    { keys: ['Return'], says: ['Title: ESC aborts or press Any key to continue...'] },
    { keys: ['space'], says: MENU_ENTERED },
];

// Orca's echo of the keys typed: the names of keys that are not
// navigation keys, and of modifiers.
const ECHO = new Set(['space', 'return', 'escape', 'tab', 'left shift']);
// Orca's own word for an option's state, which it adds when its reading of
// a new option catches the listbox in mid-change (seen on a busy machine);
// the words checked are the page's.
const STATE = new Set(['not selected.']);
// Orca's words for the browser loading a page. On a busy machine Orca can
// say them late, from the load's events it queued before the title and
// handled after it; a reload in the session would say the title again.
const loading = (text) => text === 'Loading. Please wait.' || /^Finished loading\b/.test(text);

test(`a whole session by ear in ${BROWSER} with Orca's default settings`, { timeout: 600_000 }, async () => {
    const heard = [];
    const page = () => desktop.said();
    // On load: the title's prompt, once, in focus mode.
    const load = await loadedOnce(desktop, BROWSER, site.url);
    let mark = page().length;
    assert.equal(load.filter((text) => /ESC aborts/.test(text)).length, 1, `the title said once on load: ${JSON.stringify(load)}`);
    assert.ok(load.includes('Focus mode'), `Orca in focus mode on load: ${JSON.stringify(load)}`);
    // The line for readers in browse mode is not read to one in focus mode.
    assert.ok(!load.some((text) => /focus mode:/.test(text)), `the mode line read on load: ${JSON.stringify(load)}`);
    heard.push(`(load) -> ${load.slice(load.indexOf('Focus mode')).join(' / ')}`);
    let away = false, last;
    for (const step of SESSION) {
        const name = new Set(step.keys).size > 1 ? step.keys.join(' ') :
            step.keys.length > 1 ? `${step.keys[0]} x${step.keys.length}` : step.keys[0];
        desktop.key(...step.keys);
        const wanted = step.says ?? step.back ?? [];
        // Of the outcomes a step may have, the one whose end was heard.
        const heardOf = (said) => step.either?.find((one) => said.length >= one.length &&
            one.join('\n') === said.slice(-one.length).join('\n'));
        const ours = () => page().slice(mark).filter((text) => !ECHO.has(text.toLowerCase()) && !STATE.has(text) && !loading(text));
        if (step.away) {
            // Out of the page: the browser's own controls are said.
            await until(() => ours().length > 0, `${name}: the browser to speak`, 60_000);
        } else if (step.either) {
            await until(() => heardOf(ours()), () => `${name}: one of ${JSON.stringify(step.either)} (heard ${JSON.stringify(ours())})`, 60_000);
        } else if (step.says?.length === 0) {
            // Nothing to wait for: what it said shows in the next step's.
        } else if (wanted.length) {
            const same = (said) => (step.anyOrder ? [...said].sort() : said).join('\n') ===
                (step.anyOrder ? [...wanted].sort() : wanted).join('\n');
            await until(() => {
                const said = ours();
                return said.length >= wanted.length && same(said.slice(-wanted.length));
            }, () => `${name}: ${JSON.stringify(wanted)} (heard ${JSON.stringify(ours())})`, 60_000);
        }
        const said = ours();
        heard.push(`${name} -> ${said.join(' / ') || '(nothing)'}`);
        if (step.away) {
            away = true;
            for (const text of said) assert.ok(!/RETURN to make|January|December|BOY|GIRL|Menu/.test(text), `${name}: the page spoke while away: ${text}`);
        } else if (step.back) {
            // Coming back the browser may name where the focus was first.
            assert.ok(away);
            assert.deepEqual(said.slice(-wanted.length), wanted, `${name}: back on the page`);
            away = false;
        } else if (step.anyOrder) {
            assert.deepEqual([...said].sort(), [...wanted].sort(), `${name}`);
        } else if (step.either) {
            assert.deepEqual(said, heardOf(said), `${name}`);
        } else if (step.keys.length > 1) {
            // Keys typed one by one reach the page through Orca: on a busy
            // machine a pause on the way may outlast the page's settling,
            // and a step on the way is said too. The burst still ends on
            // its last value, and nothing is said twice.
            assert.deepEqual(said.slice(-wanted.length), wanted, `${name}`);
            assert.equal(new Set(said).size, said.length, `${name}: something said twice: ${JSON.stringify(said)}`);
            // Nor again what the step before said last (heard late).
            assert.ok(!said.includes(last), `${name}: ${last} said again`);
            if (said.length > wanted.length) heard.push(`  (a busy machine: ${said.length - wanted.length} steps on the way said too)`);
        } else {
            assert.deepEqual(said, wanted, `${name}`);
        }
        mark = page().length;
        last = said.at(-1);
    }
    console.log(`# The session as Orca said it in ${BROWSER}:\n${heard.map((line) => `#   ${line}`).join('\n')}`);
    const all = page();
    assert.ok(!all.includes('Browse mode'), 'Orca fell back to browse mode');
});
