// SPDX-License-Identifier: MIT
// What the screen-reader tests share: the page's widgets as Chromium's
// accessibility tree gives them to a screen reader (through the DevTools
// protocol), the page's texts beside the headless program's at every key
// wait, and the live region's sentences as the page said them.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { HEADLESS } from './lib.mjs';

// The whole session of tools/dev.sh, read from there so that both play the
// same keys.
export function sessionKeys() {
    const dev = readFileSync(join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'tools', 'dev.sh'), 'utf8');
    const found = /^SESSION_KEYS="([^"]*)"$/m.exec(dev);
    if (!found) throw new Error('tools/dev.sh sets no SESSION_KEYS');
    return found[1];
}

// Runs nascora-headless on `script`: the texts beside each picture, one
// array of lines a key wait (the selected line marked "> ").
export function headlessTexts(script) {
    const dir = mkdtempSync(join(tmpdir(), 'nascora-texts-'));
    try {
        const run = spawnSync(HEADLESS, ['--keys', script, '--out', dir], { encoding: 'utf8' });
        if (run.status === null) throw new Error(`nascora-headless: ${run.stderr}`);
        return run.stdout.split('\n').filter((line) => line.startsWith('wait '))
            .map((line) => readFileSync(join(dir, `${line.slice(5)}.txt`), 'utf8').split('\n').filter((text) => text !== ''));
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
}

// ---- The accessibility tree -------------------------------------------------

async function protocol(page) {
    page.cdp ??= await page.context().newCDPSession(page);
    return page.cdp;
}

function tree(nodes) {
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const children = (node) => (node.childIds ?? []).map((id) => byId.get(id)).filter(Boolean);
    // What a screen reader reads of a node: its text, through ignored nodes.
    const text = (node) => {
        if (node.role?.value === 'StaticText') return node.name?.value ?? '';
        return children(node).map(text).join('');
    };
    const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;
    const find = (test) => nodes.find((node) => !node.ignored && test(node));
    return { children, text, property, find, nodes };
}

// The page as a screen reader gets it: the widgets in the application
// "Nascora" (the focused one with its role and name, the menu's options
// and its active one, the graph's value), the live region's words; and the
// screen's texts as the page keeps them (#mirror, out of the screen
// reader's way), the selected line marked.
async function readOnce(page) {
    const cdp = await protocol(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const ax = tree(nodes);
    const app = ax.find((node) => node.role?.value === 'application' && node.name?.value === 'Nascora');
    if (!app) throw new Error('the accessibility tree has no application "Nascora"');
    const live = ax.find((node) => ax.property(node, 'live') === 'polite');
    if (!live) throw new Error('the page has no polite live region');
    const widgets = ax.children(app);
    const listbox = widgets.find((node) => node.role?.value === 'listbox');
    const slider = widgets.find((node) => node.role?.value === 'slider');
    const options = listbox ? ax.children(listbox).filter((node) => node.role?.value === 'option') : [];
    // The active option, by the listbox's aria-activedescendant.
    let active = null;
    if (listbox) {
        const { node } = await cdp.send('DOM.describeNode', { backendNodeId: listbox.backendDOMNodeId });
        const attributes = node.attributes ?? [];
        const at = attributes.indexOf('aria-activedescendant');
        if (at >= 0) {
            const id = attributes[at + 1];
            active = await page.evaluate((id) => document.getElementById(id)?.textContent ?? null, id);
        }
    }
    // Chromium's tree leaves aria-valuetext out of the slider's
    // properties: it is read from the slider's own element.
    const valueText = slider ? await page.evaluate(() => document.querySelector('[role=slider]').getAttribute('aria-valuetext')) : null;
    const focused = ax.nodes.filter((node) => !node.ignored && ax.property(node, 'focused') === true)
        .find((node) => node.role?.value !== 'RootWebArea');
    const mirror = await page.evaluate(() => ({
        screen: document.getElementById('mirror').dataset.screen ?? '',
        lines: Array.from(document.querySelectorAll('#mirror li'),
            (item) => ({ text: item.textContent, current: item.classList.contains('current') })),
    }));
    return {
        screen: mirror.screen,
        lines: mirror.lines,
        // As the headless program writes them.
        text: mirror.lines.map((line) => (line.current ? '> ' : '') + line.text),
        said: ax.text(live).trim(),
        focused: focused ? `${focused.role?.value} "${focused.name?.value ?? ''}"` : null,
        menu: listbox ? { options: options.map((node) => node.name?.value ?? ''), active } : null,
        graph: slider ? {
            name: slider.name?.value ?? '',
            min: ax.property(slider, 'valuemin'), max: ax.property(slider, 'valuemax'),
            now: slider.value?.value, text: valueText,
            description: slider.description?.value ?? '',
        } : null,
    };
}

// The page as a screen reader gets it once the browser's tree has caught up
// with the page: two readings in a row that agree (on a busy machine the
// tree may lag a change of the page's by a moment).
export async function readerOf(page) {
    let last = await readOnce(page);
    for (let tries = 0; tries < 50; tries++) {
        await new Promise((done) => setTimeout(done, 50));
        const now = await readOnce(page);
        if (JSON.stringify(now) === JSON.stringify(last)) return now;
        last = now;
    }
    return last;
}

// ---- The live region ------------------------------------------------------

export async function announcements(page) {
    return page.evaluate(() => ({ asked: window.nascoraProbe.asked, said: window.nascoraProbe.said.length }));
}

// Waits until the page has asked what the keys changed since `before` (as
// announcements() gave it) and returns what it said since, if anything.
export async function saidSince(page, before, name = '') {
    try {
        await page.waitForFunction((asked) => window.nascoraProbe.asked > asked, before.asked, { timeout: 10_000 });
    } catch (error) {
        error.message = `${name}: the page never asked what the keys changed: ${error.message}`;
        throw error;
    }
    return page.evaluate((from) => window.nascoraProbe.said.slice(from).map((s) => s.text), before.said);
}
