// SPDX-License-Identifier: MIT
// The window's key-to-picture time with Orca reading it, beside the same
// window on the same desktop once Orca has gone: Debian's Orca with its
// default settings on a desktop of the run's own (tests/web/orca/desktop.mjs),
// each window timed by e2e_timing (20 keys, each once the picture before
// has settled). Prints the figures and their ratio; asserts nothing, as
// the figures of a shared machine vary.
//
//   node timing.mjs NASCORA E2E_TIMING
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';

import { missingPackages, startDesktop, until } from '../../web/orca/desktop.mjs';

const [NASCORA, TIMING] = process.argv.slice(2);
{
    const missing = missingPackages();
    if (!NASCORA || !existsSync(NASCORA)) missing.push(`the window (${NASCORA})`);
    if (!TIMING || !existsSync(TIMING)) missing.push(`the timing tool (${TIMING})`);
    if (missing.length) {
        console.log(`SKIP (the window's timing with Orca): no ${missing.join(', no ')}`);
        process.exit(77);
    }
}

const quote = (word) => `'${word.replace(/'/g, `'\\''`)}'`;

// e2e_timing's figures for the window named `name` on the desktop; the
// medians it printed, by what they measure.
function timeKeys(desktop, name) {
    const run = spawnSync(TIMING, ['keys', '20', `${name}=${quote(NASCORA)}`],
        { env: { ...desktop.env, SDL_VIDEODRIVER: 'x11' }, encoding: 'utf8', timeout: 300_000 });
    process.stdout.write(run.stdout ?? '');
    if (run.status !== 0) throw new Error(`e2e_timing (${name}) ended with ${run.status}: ${run.stderr}`);
    const median = (what) => Number(new RegExp(`^${what} ${name}: median ([0-9.]+) ms`, 'm').exec(run.stdout)?.[1]);
    return { keys: median('key to picture'), cpu: median('CPU per picture') };
}

const desktop = await startDesktop();
try {
    const withOrca = timeKeys(desktop, 'nascora-with-orca');
    process.kill(-desktop.orca.pid, 'SIGKILL');
    await until(() => desktop.orcaEnded !== undefined, 'Orca to end');
    const without = timeKeys(desktop, 'nascora-without-orca');
    console.log(`key to picture ratio with Orca / without: ${(withOrca.keys / without.keys).toFixed(2)}`);
    console.log(`CPU per picture ratio with Orca / without: ${(withOrca.cpu / without.cpu).toFixed(2)}`);
} finally {
    await desktop.done();
}
