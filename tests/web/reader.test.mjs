// SPDX-License-Identifier: MIT
// The page for a screen reader, checked in Chromium's accessibility tree:
// the widget that has the focus at every key wait of a whole session (the
// menu's listbox with the selected row active, the graph's slider with the
// cursor's day and readout, a toolbar named after every other screen), the
// page's texts the same as the headless program's, what the live region
// adds for a table of keys (held keys heard where they stopped, refused
// keys not at all), Tab leaving the page and Shift+Tab coming back, and the
// line that says which keys play. The canvas is compared with the headless
// pictures at every key wait throughout.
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
        const said = await saidSince(page, before);
        const reader = await readerOf(page);
        assert.deepEqual(reader.text, texts[wait], `key wait ${wait}`);
        const widget = widgetOf(reader);
        assert.equal(widget, expectedWidget(reader), `key wait ${wait}: the focus`);
        heard.push(`${wait === 0 ? '(start)' : keys[wait - 1]} -> ${widget}${said.length ? ` + ${said.join(' / ')}` : ''}`);
        if (wait === keys.length - 1) break;
        before = await announcements(page);
        await page.keyboard.press(keys[wait]);
    }
    before = await announcements(page);
    await page.keyboard.press(keys.at(-1));
    await ended(page);
    const last = await page.evaluate((from) => window.nascoraProbe.said.slice(from), before.said);
    heard.push(`${keys.at(-1)} -> ${widgetOf(await readerOf(page))} + ${last.map((s) => s.text).join(' / ')}`);
    assert.deepEqual((await readerOf(page)).lines, [], 'the mirror of a program that ended');
    console.log(`# The session as a screen reader hears it:\n${heard.map((line) => `#   ${line}`).join('\n')}`);
    assert.deepEqual(heard, SESSION_HEARD);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

// What has the focus, as a screen reader reads it out: the toolbar's name,
// the menu's active row, the slider's name and value.
function widgetOf(reader) {
    if (!reader.focused) return '(no focus)';
    if (reader.focused.startsWith('listbox')) return `${reader.focused}: ${reader.menu.active}`;
    if (reader.focused.startsWith('slider')) return `${reader.focused}: ${reader.graph.text} (${reader.graph.now} of ${reader.graph.max})`;
    return reader.focused;
}

// The widget a screen's texts call for: the menu's selected row active,
// the graph's readout its value, every other screen's name on a toolbar.
function expectedWidget(reader) {
    const current = reader.lines.find((line) => line.current);
    if (reader.screen === 'Menu') return `listbox "Menu": ${current.text}`;
    if (reader.screen === 'Graph') {
        const readout = reader.text.find((line) => /: (BOY|GIRL), \d+ %$/.test(line));
        const husband = reader.text.find((line) => line.startsWith('Husband: ')).slice(9);
        const wife = reader.text.find((line) => line.startsWith('Wife: ')).slice(6);
        const day = DAYS_BEFORE[MONTHS.indexOf(readout.split(': ')[0].split(' ')[1])] + Number(readout.split(' ')[0]);
        return `slider "Graph for husband ${husband}, wife ${wife}": ${readout} (${day} of 365)`;
    }
    return `toolbar "${reader.screen}"`;
}

const MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September',
                'October', 'November', 'December'];
const DAYS_BEFORE = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334];

const MENU_AT = (row) => `listbox "Menu": ${row}`;
// In focus mode the toolbar's name is read, not its sentences: the live
// region says them.
const INSTRUCTION_SAID = '11 lines; any key returns. This program gives You a chance to define sex of future baby. ' +
    'For defining You should know husband\'s and wife\'s birthdays. WORKING with menu: Set in menu husband\'s and ' +
    'wife\'s birthdays (month and day). For setting use arrow keys. Then put cursor on the line MAKE PICTURE and ' +
    'press RETURN. At the screen You will see graph of sex of the baby. For defining sex of future baby You should ' +
    'move cursor to the RIGHT or to the LEFT. At the right window of the screen You may see the date of possible ' +
    'conception. WARNING: For getting right result avoid borders of the graph ! ( Use \'+\' or \'-\' 5 days from ' +
    'border ). FOR WIFE: You should yourselves take into consideration change of Your cycle !';
const GRAPH_AT = (readout, day) => `slider "Graph for husband 31 March, wife 1 January": ${readout} (${day} of 365)`;

const SESSION_HEARD = [
    '(start) -> toolbar "Title" + Title: ESC aborts or press Any key to continue...',
    `Space -> ${MENU_AT('INSTRUCTION: RETURN to make')} + Use menu to Change data.`,
    `ArrowDown -> ${MENU_AT('HUSBAND\'S BIRTHDAY (Month): January')} + Left or Right changes it.`,
    `ArrowRight -> ${MENU_AT('HUSBAND\'S BIRTHDAY (Month): February')}`,
    `ArrowRight -> ${MENU_AT('HUSBAND\'S BIRTHDAY (Month): March')}`,
    `ArrowDown -> ${MENU_AT('HUSBAND\'S BIRTHDAY (Date): 1')}`,
    `ArrowLeft -> ${MENU_AT('HUSBAND\'S BIRTHDAY (Date): 31')}`,
    `ArrowUp -> ${MENU_AT('HUSBAND\'S BIRTHDAY (Month): March')}`,
    `ArrowUp -> ${MENU_AT('INSTRUCTION: RETURN to make')}`,
    `Enter -> toolbar "Instruction" + ${INSTRUCTION_SAID}`,
    `Escape -> ${MENU_AT('INSTRUCTION: RETURN to make')} + Use menu to change data.`,
    `ArrowUp -> ${MENU_AT('EXIT: RETURN to make')}`,
    `ArrowUp -> ${MENU_AT('MAKE PICTURE: RETURN to make')}`,
    `Enter -> ${GRAPH_AT('1 January: GIRL, 62 %', 1)}`,
    `ArrowRight -> ${GRAPH_AT('2 January: GIRL, 62 %', 2)}`,
    `ArrowRight -> ${GRAPH_AT('3 January: GIRL, 62 %', 3)}`,
    `ArrowRight -> ${GRAPH_AT('4 January: GIRL, 62 %', 4)}`,
    `ArrowRight -> ${GRAPH_AT('5 January: GIRL, 62 %', 5)}`,
    `ArrowRight -> ${GRAPH_AT('6 January: GIRL, 62 %', 6)}`,
    `ArrowLeft -> ${GRAPH_AT('5 January: GIRL, 62 %', 5)}`,
    `ArrowLeft -> ${GRAPH_AT('4 January: GIRL, 62 %', 4)}`,
    `ArrowLeft -> ${GRAPH_AT('3 January: GIRL, 62 %', 3)}`,
    `ArrowLeft -> ${GRAPH_AT('2 January: GIRL, 62 %', 2)}`,
    `ArrowLeft -> ${GRAPH_AT('1 January: GIRL, 62 %', 1)}`,
    `ArrowLeft -> ${GRAPH_AT('31 December: BOY, 86 %', 365)}`,
    `ArrowLeft -> ${GRAPH_AT('30 December: BOY, 86 %', 364)}`,
    `ArrowUp -> ${GRAPH_AT('30 December: BOY, 86 %', 364)}`,
    `Escape -> ${MENU_AT('INSTRUCTION: RETURN to make')} + both birthdays back to 1 January. Use menu to Change data.`,
    `Enter -> toolbar "Instruction" + ${INSTRUCTION_SAID}`,
    `F1 -> ${MENU_AT('INSTRUCTION: RETURN to make')} + Use menu to change data.`,
    `End -> ${MENU_AT('EXIT: RETURN to make')}`,
    'Enter -> toolbar "End" + Nascora team 2026 Good luck ! Nascora, made in 2026 by the Nascora team. ' +
        'Thank You for using it ! Press Any key to Return to DOS.',
    'Space -> toolbar "Nascora has ended" + Nascora has ended. Press a key to start it again.',
];

test('the menu in the accessibility tree: a listbox of the rows with their values, the selected row active', async () => {
    const script = 'Enter Down Right*4 Down Right*9';
    const oracle = headless(script);
    const page = await openPage(env);
    const keys = parseScript(script).map((item) => item.keys[0]);
    let before = null;
    for (const [wait, key] of keys.entries()) {
        await atWait(page, oracle, wait);
        before = await announcements(page);
        await page.keyboard.press(key);
    }
    await atWait(page, oracle, keys.length);
    // The widgets take the texts once the keys have settled.
    await saidSince(page, before);
    const reader = await readerOf(page);
    assert.equal(reader.screen, 'Menu');
    assert.equal(reader.focused, 'listbox "Menu"');
    assert.deepEqual(reader.menu, {
        options: ['INSTRUCTION: RETURN to make', 'HUSBAND\'S BIRTHDAY (Month): May', 'HUSBAND\'S BIRTHDAY (Date): 10',
                  'WIFE\'S BIRTHDAY (Month): January', 'WIFE\'S BIRTHDAY (Date): 1', 'MAKE PICTURE: RETURN to make',
                  'EXIT: RETURN to make'],
        active: 'HUSBAND\'S BIRTHDAY (Date): 10',
    });
    // The page's texts, the selected row marked.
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

// What a screen reader gets after each step of one run, typed in order: a
// step is a key, or a key held down for its repeats (`held`); the widget
// that then has the focus as it reads (`reads`, as widgetOf gives it),
// and what the live region adds, one sentence or nothing (null); after
// some, lines the screen's texts show.
const TITLE = 'toolbar "Title"';
const HUSBAND_WIFE = 'Graph for husband 10 May, wife 23 August';
const SPOKEN = [
    { keys: '', reads: TITLE, says: 'Title: ESC aborts or press Any key to continue...' },
    { keys: 'Enter', reads: MENU_AT('INSTRUCTION: RETURN to make'), says: 'Use menu to Change data.' },
    { keys: 'Esc', reads: MENU_AT('INSTRUCTION: RETURN to make'), says: null },
    { keys: 'Down', reads: MENU_AT('HUSBAND\'S BIRTHDAY (Month): January'), says: 'Left or Right changes it.' },
    { keys: 'Right', reads: MENU_AT('HUSBAND\'S BIRTHDAY (Month): February'), says: null },
    { keys: 'Right*3', held: true, reads: MENU_AT('HUSBAND\'S BIRTHDAY (Month): May'), says: null },
    { keys: 'Down', reads: MENU_AT('HUSBAND\'S BIRTHDAY (Date): 1'), says: null },
    { keys: 'Right*9', held: true, reads: MENU_AT('HUSBAND\'S BIRTHDAY (Date): 10'), says: null },
    { keys: 'Down', reads: MENU_AT('WIFE\'S BIRTHDAY (Month): January'), says: null },
    { keys: 'Right*7', held: true, reads: MENU_AT('WIFE\'S BIRTHDAY (Month): August'), says: null },
    { keys: 'Down', reads: MENU_AT('WIFE\'S BIRTHDAY (Date): 1'), says: null },
    { keys: 'Right*22', held: true, reads: MENU_AT('WIFE\'S BIRTHDAY (Date): 23'), says: null },
    { keys: 'Up*4', held: true, reads: MENU_AT('INSTRUCTION: RETURN to make'), says: null },
    { keys: 'Enter', reads: 'toolbar "Instruction"', says: INSTRUCTION_SAID },
    { keys: 'Space', reads: MENU_AT('INSTRUCTION: RETURN to make'), says: 'Use menu to change data.' },
    { keys: 'End', reads: MENU_AT('EXIT: RETURN to make'), says: null },
    { keys: 'Up', reads: MENU_AT('MAKE PICTURE: RETURN to make'), says: null },
    { keys: 'Enter', reads: `slider "${HUSBAND_WIFE}": 1 January: GIRL, 74 % (1 of 365)`, says: null },
    { keys: 'Right', reads: `slider "${HUSBAND_WIFE}": 2 January: GIRL, 74 % (2 of 365)`, says: null },
    { keys: 'Right*129', held: true, reads: `slider "${HUSBAND_WIFE}": 11 May: BOY, 93 % (131 of 365)`, says: null,
      shows: ['Husband: 10 May', 'Wife: 23 August', '11 May: BOY, 93 %'] },
    { keys: 'Up', reads: `slider "${HUSBAND_WIFE}": 11 May: BOY, 93 % (131 of 365)`, says: null },
    { keys: 'Left', reads: `slider "${HUSBAND_WIFE}": 10 May: GIRL, 57 % (130 of 365)`, says: null },
    { keys: 'Esc', reads: MENU_AT('INSTRUCTION: RETURN to make'), says: 'both birthdays back to 1 January. Use menu to Change data.' },
    { keys: 'End', reads: MENU_AT('EXIT: RETURN to make'), says: null },
    { keys: 'Enter', reads: 'toolbar "End"', says: 'Nascora team 2026 Good luck ! Nascora, made in 2026 by the Nascora team. ' +
        'Thank You for using it ! Press Any key to Return to DOS.' },
];

test('what the widgets read and the live region adds for a table of keys, held keys where they stopped; the graph\'s birthdays and readout', { timeout: 300_000 }, async () => {
    const script = `${SPOKEN.map((step) => step.keys).join(' ')} Space`;
    const oracle = headless(script);
    const page = await openPage(env);
    let wait = 0, before = { asked: 0, said: 0 }, held = null;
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
            assert.equal(widgetOf(await readerOf(page)), held, `${step.keys}: the widget moved while the key was held`);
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
        const reader = await readerOf(page);
        assert.equal(widgetOf(reader), step.reads, `${name}: the widget`);
        held = step.reads;
        const { text } = reader;
        for (const line of step.shows ?? [])
            assert.ok(text.includes(line), `${name}: "${line}" is not among ${JSON.stringify(text)}`);
        before = await announcements(page);
    }
    await atWait(page, oracle, wait);
    await page.keyboard.press('Space');
    await ended(page);
    const note = await page.evaluate((from) => window.nascoraProbe.said.slice(from), before.said);
    assert.deepEqual(note.map((s) => s.text), ['Nascora has ended. Press a key to start it again.']);
    // The live region, there since the page loaded, says it; the toolbar
    // keeps the focus.
    const reader = await readerOf(page);
    assert.deepEqual([reader.lines, reader.said, reader.focused],
                     [[], 'Nascora has ended. Press a key to start it again.', 'toolbar "Nascora has ended"']);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('keys given while a finger is down (the pad\'s repeats, a drag) are read where it lifts', async () => {
    const script = 'Enter Down Down Down';
    const oracle = headless(script);
    const page = await openPage(env);
    await atWait(page, oracle, 0);
    await saidSince(page, { asked: 0, said: 0 });
    const title = await announcements(page);
    await page.keyboard.press('Enter');
    await atWait(page, oracle, 1);
    assert.deepEqual(await saidSince(page, title), ['Use menu to Change data.']);
    const before = await announcements(page);
    await page.mouse.move(20, 20);
    await page.mouse.down();
    for (const wait of [2, 3, 4]) {
        await page.keyboard.press('ArrowDown');
        await atWait(page, oracle, wait);
    }
    await page.waitForTimeout(300);
    assert.deepEqual(await announcements(page), before, 'spoke while the finger was down');
    assert.equal(widgetOf(await readerOf(page)), MENU_AT('INSTRUCTION: RETURN to make'), 'moved while the finger was down');
    await page.mouse.up();
    assert.deepEqual(await saidSince(page, before), ['Left or Right changes it.']);
    assert.equal(widgetOf(await readerOf(page)), MENU_AT('WIFE\'S BIRTHDAY (Month): January'));
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('Tab leaves the page and Shift+Tab comes back to the screen\'s widget; the program sees neither', async () => {
    const script = 'x Down';
    const oracle = headless(script);
    const page = await openPage(env);
    await atWait(page, oracle, 0);
    await saidSince(page, { asked: 0, said: 0 });
    const focus = async () => (await readerOf(page)).focused;
    assert.equal(await focus(), 'toolbar "Title"');
    // At the title, where any other key goes on.
    await page.keyboard.press('Tab');
    assert.equal(await focus(), null, 'Tab stayed on the page');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focus(), 'toolbar "Title"');
    await atWait(page, oracle, 0);
    let before = await announcements(page);
    await page.keyboard.press('x');
    await atWait(page, oracle, 1);
    await saidSince(page, before);
    assert.equal(await focus(), 'listbox "Menu"');
    // The keys played from the widget the focus comes back to.
    await page.keyboard.press('Tab');
    assert.equal(await focus(), null);
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focus(), 'listbox "Menu"');
    before = await announcements(page);
    await page.keyboard.press('ArrowDown');
    await atWait(page, oracle, 2);
    await saidSince(page, before);
    assert.equal(widgetOf(await readerOf(page)), MENU_AT('HUSBAND\'S BIRTHDAY (Month): January'));
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

// A slow machine can bring the program to its title before the browser
// has given the page the focus; a screen reader hears nothing of a page
// without it.
test('what the page said while it did not have the focus is said again once it has it, once', async () => {
    const page = await openPage(env, {
        init: () => {
            window.nascoraUnfocused = true;
            const hasFocus = Document.prototype.hasFocus;
            Document.prototype.hasFocus = function () { return !window.nascoraUnfocused && hasFocus.call(this); };
        },
    });
    await idle(page);
    const said = () => page.evaluate(() => window.nascoraProbe.said.map((s) => s.text));
    await page.waitForFunction(() => window.nascoraProbe.said.length > 0);
    const title = 'Title: ESC aborts or press Any key to continue...';
    assert.deepEqual(await said(), [title]);
    await page.evaluate(() => {
        window.nascoraUnfocused = false;
        window.dispatchEvent(new FocusEvent('focus'));
    });
    await page.waitForFunction(() => window.nascoraProbe.said.length > 1);
    // Heard now, it is not said again at a later focus; the menu, the
    // next screen, is read from its listbox, and only its status line said.
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    const before = await announcements(page);
    await page.keyboard.press('x');
    await saidSince(page, before);
    assert.deepEqual(await said(), [title, title, 'Use menu to Change data.']);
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
