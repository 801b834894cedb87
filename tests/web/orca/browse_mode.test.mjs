// SPDX-License-Identifier: MIT
// The page's way out of browse mode and back, with Debian's Orca at its
// default settings in Firefox ESR or Chromium (NASCORA_ORCA_BROWSER): the
// page started by its address is heard; at each screen browse mode
// reaches that screen's texts and no old screen's; after Orca's Insert+A
// twice, the browser's toolbar and back (Ctrl+L then F6 in Firefox, Tab
// and Shift+Tab in both), the next key is heard.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { SITE } from '../lib.mjs';
import { serve } from '../serve.mjs';
import { browserMissing } from './browsers.mjs';
import { missingPackages, startDesktop, until } from './desktop.mjs';
import { loadedOnce } from './page_start.mjs';

const BROWSER = process.env.NASCORA_ORCA_BROWSER ?? 'firefox';
const HERE = dirname(fileURLToPath(import.meta.url));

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

// The texts browse mode can reach in the page, from the accessibility bus.
function pageTexts() {
    const read = spawnSync('/usr/bin/python3', [join(HERE, 'page_texts.py'), 'Nascora'], { env: desktop.env, encoding: 'utf8' });
    if (read.status !== 0) throw new Error(`page_texts.py (${read.status}): ${read.stderr}`);
    return read.stdout.split('\n').filter((line) => line !== '');
}

// Waits until the page holds `present` and none of `gone` (patterns).
async function reachable(where, present, gone) {
    let texts = [];
    const holds = (pattern) => texts.some((text) => pattern.test(text));
    await until(() => {
        texts = pageTexts();
        return present.every(holds) && !gone.some(holds);
    }, () => `${where}: browse mode to reach ${present} and none of ${gone}: ${JSON.stringify(texts)}`, 30_000);
}

// Each screen's texts, as patterns.
const TITLE = /ESC aborts/;
const MENU = /RETURN to make/;
const GRAPH = /Graph for husband|: (BOY|GIRL), /;
const INSTRUCTION = /This program gives You a chance/;

test(`by ear in ${BROWSER}: browse mode and back, then the next key heard; browse mode finds the current screen alone`,
     { timeout: 600_000 }, async () => {
    const said = () => desktop.said();
    const load = await loadedOnce(desktop, BROWSER, site.url);
    assert.equal(load.filter((text) => TITLE.test(text)).length, 1, `the title said once: ${JSON.stringify(load)}`);
    const log = [`(load) -> ${load.join(' / ')}`];
    // Types `keys` and waits until Orca has said `wanted` (all of it, in
    // order, among what it said since).
    const step = async (keys, wanted) => {
        const from = said().length;
        desktop.key(...keys);
        const since = () => said().slice(from);
        const has = () => {
            let at = 0;
            for (const text of since()) if (text === wanted[at]) ++at;
            return at === wanted.length;
        };
        await until(() => (wanted.length ? has() : since().length > 0),
                    () => `${keys.join(' ')}: ${JSON.stringify(wanted)} (heard ${JSON.stringify(since())})`, 60_000);
        log.push(`${keys.join(' ')} -> ${since().join(' / ')}`);
    };

    await reachable('the title', [TITLE], [MENU, GRAPH, INSTRUCTION]);
    await step(['space'], ['Menu List with 7 items', 'INSTRUCTION: RETURN to make.']);
    await reachable('the menu', [MENU], [TITLE, GRAPH, INSTRUCTION]);

    // Orca's own way, as the page's line for browse mode says.
    await step(['Insert+a'], ['Browse mode']);
    await step(['Down'], []);
    await step(['Insert+a'], ['Focus mode']);
    await step(['Down'], ['HUSBAND\'S BIRTHDAY (Month): January.']);

    // The browser's toolbar and back; the keys after it are heard.
    const trips = [[['Tab'], ['shift+Tab']]];
    if (BROWSER === 'firefox') trips.unshift([['ctrl+l'], ['F6']]);
    for (const [out, back] of trips) {
        await step(out, []);
        await step(back, ['Focus mode']);
        await step(['Up'], ['INSTRUCTION: RETURN to make.']);
        await step(['Down'], ['HUSBAND\'S BIRTHDAY (Month): January.']);
    }

    await step(['Up'], ['INSTRUCTION: RETURN to make.']);
    await step(['Return'], ['Instruction tool bar.']);
    await reachable('the instruction', [INSTRUCTION], [MENU, TITLE, GRAPH]);
    await step(['Insert+a'], ['Browse mode']);
    await step(['Down'], []);
    await step(['Insert+a'], ['Focus mode']);
    // Any key leaves the instruction for the menu.
    await step(['Down'], ['Menu List with 7 items']);

    await step(['Up'], ['EXIT: RETURN to make.']);
    await step(['Up'], ['MAKE PICTURE: RETURN to make.']);
    await step(['Return'], ['Use LEFT or RIGHT arrows to move cursor. ESC abort.']);
    await reachable('the graph', [GRAPH], [MENU, TITLE, INSTRUCTION]);
    await step(['Insert+a'], ['Browse mode']);
    await step(['Down'], []);
    await step(['Insert+a'], ['Focus mode']);
    await step(['Right'], ['2 January: BOY, 51 %']);
    console.log(`# Orca in ${BROWSER}:\n${log.map((line) => `#   ${line}`).join('\n')}`);
});
