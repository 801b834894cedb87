// SPDX-License-Identifier: MIT
// What the screen-reader tests share: the page's texts as Chromium's
// accessibility tree gives them to a screen reader (through the DevTools
// protocol), the headless program's texts at every key wait, and the live
// region's sentences as the page said them.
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

// The page as a screen reader gets it: the region holding the screen's
// texts, its list (named after the screen) with each line and whether it is
// marked current, the live region's words, and the focused node.
export async function readerOf(page) {
    const cdp = await protocol(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const ax = tree(nodes);
    const region = ax.find((node) => node.role?.value === 'region' && node.name?.value === 'Nascora\'s screen');
    if (!region) throw new Error('the accessibility tree has no region "Nascora\'s screen"');
    const list = ax.children(region).find((node) => node.role?.value === 'list');
    const live = ax.children(region).find((node) => ax.property(node, 'live') === 'polite');
    if (!list || !live) throw new Error('the region holds no list or no polite live region');
    const lines = [];
    for (const item of ax.children(list).filter((node) => node.role?.value === 'listitem')) {
        // Chromium's tree leaves aria-current out of the node's properties:
        // it is read from the node's own element.
        const { node } = await cdp.send('DOM.describeNode', { backendNodeId: item.backendDOMNodeId });
        const attributes = node.attributes ?? [];
        const at = attributes.indexOf('aria-current');
        lines.push({ text: ax.text(item), current: at >= 0 && attributes[at + 1] === 'true' });
    }
    // The document is focused too, around the element that has the focus.
    const focused = ax.nodes.filter((node) => !node.ignored && ax.property(node, 'focused') === true)
        .find((node) => node.role?.value !== 'RootWebArea');
    return {
        screen: list.name?.value ?? '',
        lines,
        // As the headless program writes them.
        text: lines.map((line) => (line.current ? '> ' : '') + line.text),
        said: ax.text(live).trim(),
        focused: focused ? `${focused.role?.value} "${focused.name?.value ?? ''}"` : null,
    };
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
