// SPDX-License-Identifier: MIT
// The page for a screen reader, checked in Chromium's accessibility tree:
// the screen's texts at every key wait the same as the headless program's,
// the menu's rows with their values and the selected one current, what the
// live region says for a table of keys (held keys heard where they
// stopped, refused keys not at all) and the graph's readout, a whole
// session as it is heard, Tab leaving the picture, and the line that says
// which keys play. The canvas is compared with
// the headless pictures at every key wait throughout.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { canvasDiffers, headless, idle, needSite, openPage, parseScript, start } from './lib.mjs';
import { announcements, headlessTexts, readerOf, saidSince, sessionKeys } from './reader.mjs';

needSite();
let env;
before(async () => { env = await start(); });
after(async () => { await env.done(); });

// Checks the canvas against the headless picture of key wait `wait`.
async function atWait(page, oracle, wait) {
    const state = await idle(page);
    assert.equal(state.ended, false, `the page ended before key wait ${wait}`);
    assert.equal(state.waits, wait + 1, `the page is at key wait ${state.waits - 1}, not ${wait}`);
    const differs = await canvasDiffers(page, oracle.pictures[wait]);
    assert.equal(differs, null, `key wait ${wait}: ${differs}`);
}

async function ended(page) {
    await page.waitForFunction(() => window.nascoraProbe.ended);
}

test('the whole session: the texts at every key wait as the headless program has them, and what is heard', async () => {
    const script = sessionKeys();
    const oracle = headless(script);
    const texts = headlessTexts(script);
    assert.equal(texts.length, oracle.pictures.length);
    const keys = parseScript(script).map((item) => item.keys[0]);
    const page = await openPage(env);
    const heard = [];
    let before = { asked: 0, said: 0 };
    for (let wait = 0; ; ++wait) {
        await atWait(page, oracle, wait);
        const reader = await readerOf(page);
        assert.deepEqual(reader.text, texts[wait], `key wait ${wait}`);
        const said = await saidSince(page, before);
        heard.push(`${wait === 0 ? '(start)' : keys[wait - 1]} -> ${said.join(' / ') || '(nothing)'}`);
        if (wait === keys.length - 1) break;
        before = await announcements(page);
        await page.keyboard.press(keys[wait]);
    }
    before = await announcements(page);
    await page.keyboard.press(keys.at(-1));
    await ended(page);
    const last = await page.evaluate((from) => window.nascoraProbe.said.slice(from), before.said);
    heard.push(`${keys.at(-1)} -> ${last.map((s) => s.text).join(' / ')}`);
    assert.deepEqual((await readerOf(page)).lines, [], 'the mirror of a program that ended');
    console.log(`# The session as a screen reader hears it:\n${heard.map((line) => `#   ${line}`).join('\n')}`);
    assert.deepEqual(heard, SESSION_HEARD);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

// The instruction window's text, its lines run on, and its prompt.
const INSTRUCTION = 'Instruction: This program gives You a chance to define sex of future baby. ' +
    'For defining You should know husband\'s and wife\'s birthdays. WORKING with menu: Set in menu ' +
    'husband\'s and wife\'s birthdays (month and day). For setting use arrow keys. Then put cursor ' +
    'on the line MAKE PICTURE and press RETURN. At the screen You will see graph of sex of the baby. ' +
    'For defining sex of future baby You should move cursor to the RIGHT or to the LEFT. At the right ' +
    'window of the screen You may see the date of possible conception. WARNING: For getting right ' +
    'result avoid borders of the graph ! ( Use \'+\' or \'-\' 5 days from border ). FOR WIFE: You ' +
    'should yourselves take into consideration change of Your cycle ! Press Any key to Return to menu.';

const SESSION_HEARD = [
    '(start) -> Title: ESC aborts or press Any key to continue...',
    'Space -> Menu',
    'ArrowDown -> HUSBAND\'S BIRTHDAY (Month): January',
    'ArrowRight -> February',
    'ArrowRight -> March',
    'ArrowDown -> HUSBAND\'S BIRTHDAY (Date): 1',
    'ArrowLeft -> 31',
    'ArrowUp -> HUSBAND\'S BIRTHDAY (Month): March',
    'ArrowUp -> INSTRUCTION: RETURN to make',
    `Enter -> ${INSTRUCTION}`,
    'Escape -> back to the menu',
    'ArrowUp -> EXIT: RETURN to make',
    'ArrowUp -> MAKE PICTURE: RETURN to make',
    'Enter -> Graph for husband 31 March, wife 1 January. 1 January: here may be GIRL, 62 %. ' +
        'Use LEFT or RIGHT arrows to move cursor. ESC abort.',
    'ArrowRight -> 2 January: here may be GIRL, 62 %',
    'ArrowRight -> 3 January: here may be GIRL, 62 %',
    'ArrowRight -> 4 January: here may be GIRL, 62 %',
    'ArrowRight -> 5 January: here may be GIRL, 62 %',
    'ArrowRight -> 6 January: here may be GIRL, 62 %',
    'ArrowLeft -> 5 January: here may be GIRL, 62 %',
    'ArrowLeft -> 4 January: here may be GIRL, 62 %',
    'ArrowLeft -> 3 January: here may be GIRL, 62 %',
    'ArrowLeft -> 2 January: here may be GIRL, 62 %',
    'ArrowLeft -> 1 January: here may be GIRL, 62 %',
    'ArrowLeft -> 31 December: here may be BOY, 86 %',
    'ArrowLeft -> 30 December: here may be BOY, 86 %',
    'ArrowUp -> (nothing)',
    'Escape -> Menu',
    `Enter -> ${INSTRUCTION}`,
    'F1 -> back to the menu',
    'End -> EXIT: RETURN to make',
    'Enter -> End: Press Any key to Return to DOS.',
    'Space -> Nascora has ended. Press a key to start it again.',
];

test('the menu in the accessibility tree: every row with its value, the selected row current', async () => {
    const script = 'Enter Down Right*4 Down Right*9';
    const oracle = headless(script);
    const page = await openPage(env);
    const keys = parseScript(script).map((item) => item.keys[0]);
    for (const [wait, key] of keys.entries()) {
        await atWait(page, oracle, wait);
        await page.keyboard.press(key);
    }
    await atWait(page, oracle, keys.length);
    const reader = await readerOf(page);
    assert.equal(reader.screen, 'Menu');
    assert.deepEqual(reader.lines, [
        { text: 'M E N U', current: false },
        { text: 'INSTRUCTION: RETURN to make', current: false },
        { text: 'HUSBAND\'S BIRTHDAY (Month): May', current: false },
        { text: 'HUSBAND\'S BIRTHDAY (Date): 10', current: true },
        { text: 'WIFE\'S BIRTHDAY (Month): January', current: false },
        { text: 'WIFE\'S BIRTHDAY (Date): 1', current: false },
        { text: 'MAKE PICTURE: RETURN to make', current: false },
        { text: 'EXIT: RETURN to make', current: false },
        { text: 'This program gives You a chance to define sex of future baby !', current: false },
        { text: 'Use menu to Change data.', current: false },
    ]);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

// What the live region says after each step of one run, typed in order: a
// step is a key, a key held down for its repeats (`held`), and says one
// sentence or nothing (null); after some, lines the screen's texts show.
const SPOKEN = [
    { keys: '', says: 'Title: ESC aborts or press Any key to continue...' },
    { keys: 'Enter', says: 'Menu' },
    { keys: 'Esc', says: null },
    { keys: 'Down', says: 'HUSBAND\'S BIRTHDAY (Month): January' },
    { keys: 'Right', says: 'February' },
    { keys: 'Right*3', held: true, says: 'May' },
    { keys: 'Down', says: 'HUSBAND\'S BIRTHDAY (Date): 1' },
    { keys: 'Right*9', held: true, says: '10' },
    { keys: 'Down', says: 'WIFE\'S BIRTHDAY (Month): January' },
    { keys: 'Right*7', held: true, says: 'August' },
    { keys: 'Down', says: 'WIFE\'S BIRTHDAY (Date): 1' },
    { keys: 'Right*22', held: true, says: '23' },
    { keys: 'Up*4', held: true, says: 'INSTRUCTION: RETURN to make' },
    { keys: 'Enter', says: INSTRUCTION },
    { keys: 'Space', says: 'back to the menu' },
    { keys: 'End', says: 'EXIT: RETURN to make' },
    { keys: 'Up', says: 'MAKE PICTURE: RETURN to make' },
    { keys: 'Enter', says: 'Graph for husband 10 May, wife 23 August. 1 January: here may be GIRL, 74 %. Use LEFT or RIGHT arrows to move cursor. ESC abort.' },
    { keys: 'Right', says: '2 January: here may be GIRL, 74 %' },
    { keys: 'Right*129', held: true, says: '11 May: here may be BOY, 93 %',
      shows: ['Husband: 10 May', 'Wife: 23 August', '11 May: here may be BOY, 93 %'] },
    { keys: 'Up', says: null },
    { keys: 'Left', says: '10 May: here may be GIRL, 57 %' },
    { keys: 'Esc', says: 'Menu' },
    { keys: 'End', says: 'EXIT: RETURN to make' },
    { keys: 'Enter', says: 'End: Press Any key to Return to DOS.' },
];

test('what the live region says for a table of keys, held keys where they stopped; the graph\'s birthdays and readout', { timeout: 300_000 }, async () => {
    const script = `${SPOKEN.map((step) => step.keys).join(' ')} Space`;
    const oracle = headless(script);
    const page = await openPage(env);
    let wait = 0, before = { asked: 0, said: 0 };
    for (const step of SPOKEN) {
        const keys = parseScript(step.keys).map((item) => item.keys[0]);
        for (const key of keys) {
            await atWait(page, oracle, wait++);
            await (step.held ? page.keyboard.down(key) : page.keyboard.press(key));
        }
        if (step.held) {
            await atWait(page, oracle, wait);
            // Nothing is said while the key is down, however long.
            await page.waitForTimeout(300);
            assert.deepEqual(await announcements(page), before, `${step.keys}: spoke while the key was held`);
            await page.keyboard.up(keys[0]);
        }
        const name = step.keys || 'the first key wait';
        const said = await saidSince(page, before, name);
        if (step.says === null) {
            assert.deepEqual(said, [], `${name} says nothing`);
        } else {
            assert.equal(said.length, 1, `${name} says one sentence: ${said.join(' / ')}`);
            assert.equal(said[0], step.says, name);
            // The tree holds the live region's sentence.
            assert.equal((await readerOf(page)).said, said[0], `${name}: the live region in the tree`);
        }
        const { text } = await readerOf(page);
        for (const line of step.shows ?? [])
            assert.ok(text.includes(line), `${name}: "${line}" is not among ${JSON.stringify(text)}`);
        before = await announcements(page);
    }
    await atWait(page, oracle, wait);
    await page.keyboard.press('Space');
    await ended(page);
    const note = await page.evaluate((from) => window.nascoraProbe.said.slice(from), before.said);
    assert.deepEqual(note.map((s) => [s.from, s.text]), [['note', 'Nascora has ended. Press a key to start it again.']]);
    const reader = await readerOf(page);
    assert.deepEqual([reader.lines, reader.said], [[], '']);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('keys given while a finger is down (the pad\'s repeats, a drag) are heard where it lifts', async () => {
    const script = 'Enter Down Down Down';
    const oracle = headless(script);
    const page = await openPage(env);
    await atWait(page, oracle, 0);
    await saidSince(page, { asked: 0, said: 0 });
    const title = await announcements(page);
    await page.keyboard.press('Enter');
    await atWait(page, oracle, 1);
    assert.deepEqual(await saidSince(page, title), ['Menu']);
    const before = await announcements(page);
    await page.mouse.move(20, 20);
    await page.mouse.down();
    for (const wait of [2, 3, 4]) {
        await page.keyboard.press('ArrowDown');
        await atWait(page, oracle, wait);
    }
    await page.waitForTimeout(300);
    assert.deepEqual(await announcements(page), before, 'spoke while the finger was down');
    await page.mouse.up();
    assert.deepEqual(await saidSince(page, before), ['WIFE\'S BIRTHDAY (Month): January']);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('Tab leaves the picture for the screen\'s texts and Shift+Tab comes back; the program sees neither', async () => {
    const script = 'x Down';
    const oracle = headless(script);
    const page = await openPage(env);
    await atWait(page, oracle, 0);
    const focus = async () => (await readerOf(page)).focused;
    assert.equal(await focus(), 'Canvas "Nascora"');
    // At the title, where any other key goes on.
    await page.keyboard.press('Tab');
    assert.equal(await focus(), 'list "Title"');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focus(), 'Canvas "Nascora"');
    await atWait(page, oracle, 0);
    await page.keyboard.press('x');
    await atWait(page, oracle, 1);
    // The texts shown over the picture while they have the focus; the keys
    // still play there.
    await page.keyboard.press('Tab');
    assert.equal(await focus(), 'list "Menu"');
    const box = await page.locator('#mirror').boundingBox();
    assert.ok(box.width > 300 && box.height > 100, `the focused texts are ${box.width} x ${box.height} px`);
    await page.keyboard.press('ArrowDown');
    await atWait(page, oracle, 2);
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focus(), 'Canvas "Nascora"');
    assert.equal((await page.locator('#mirror').boundingBox()).width <= 1, true);
    await atWait(page, oracle, 2);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('a line under the picture says which keys play and that Tab leaves', async () => {
    const page = await openPage(env, { width: 640, height: 800 });
    await idle(page);
    const hint = page.locator('#keys-hint');
    assert.equal(await hint.textContent(), 'Arrow keys, Enter, Esc, Home and End play; Tab leaves the picture.');
    const box = await hint.boundingBox();
    // Below the picture: 640 px wide, it is 480 px high and centred.
    assert.ok(box.y >= 160 + 480 && box.y + box.height <= 800, `the line is at ${box.y}, ${box.height} px high`);
    await page.context().close();
});
