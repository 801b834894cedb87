// SPDX-License-Identifier: MIT
// The window's own voice keeps quiet while Orca reads the window: the
// window with the screen reader setting on and a speech-dispatcher of its
// own (its log read for what reached the voice) says the title; then Orca,
// started by hand as a user types `orca`, registers its key listener, reads
// the window, and a key is typed. Orca
// says the change, and the window's speech-dispatcher gets nothing more.
//
//   node quiet_voice.test.mjs NASCORA
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { missingPackages, startDesktop, until, utterances } from '../../web/orca/desktop.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const NASCORA = process.argv[2];
{
    const missing = missingPackages();
    if (!existsSync('/usr/bin/gdbus')) missing.push('libglib2.0-bin');
    if (!NASCORA || !existsSync(NASCORA)) missing.push(`the window (${NASCORA})`);
    if (missing.length) {
        console.log(`SKIP (the window quiet under Orca): no ${missing.join(', no ')}`);
        process.exit(77);
    }
}

let desktop;
before(async () => {
    desktop = await startDesktop();
    // This test's Orca is started by hand, after the window.
    process.kill(-desktop.orca.pid, 'SIGKILL');
    await until(() => desktop.orcaEnded !== undefined, 'the first Orca to end');
});
after(async () => {
    await desktop?.done();
});

function gdbus(...args) {
    const run = spawnSync('gdbus', args, { env: desktop.env, encoding: 'utf8' });
    if (run.status !== 0) throw new Error(`gdbus ${args.join(' ')}: ${run.stderr}`);
    return run.stdout.trim();
}

// How many key listeners the accessibility bus's registry has.
function keyListeners(a11yBus) {
    const listed = gdbus('call', '--address', a11yBus, '--dest', 'org.a11y.atspi.Registry',
        '--object-path', '/org/a11y/atspi/registry/deviceeventcontroller',
        '--method', 'org.a11y.atspi.DeviceEventController.GetKeystrokeListeners');
    return (listed.match(/\('[^']*', '/g) ?? []).length;
}

// What the window's speech-dispatcher handed to its voice, in order.
const voiced = (log) => [...readFileSync(log, 'utf8').matchAll(/\|<speak>(.*?)<\/speak>\|/g)].map((m) => m[1]);

test('Orca started by hand reads the window, and the window says nothing itself', async () => {
    // The window's own speech server, into the desktop's sound server.
    const logs = join(desktop.root, 'speechd-logs');
    mkdirSync(logs);
    // A runtime folder of its own, apart from the one Orca's server runs in.
    const run = join(desktop.root, 'voice');
    mkdirSync(run, { mode: 0o700 });
    const socket = join(run, 'speechd.sock');
    desktop.start('speech-dispatcher', ['--run-single', '--timeout', '0', '--log-level', '5',
        '--communication-method', 'unix_socket', '--socket-path', socket, '--log-dir', logs],
    { XDG_RUNTIME_DIR: run, PULSE_SERVER: `unix:${join(desktop.env.XDG_RUNTIME_DIR, 'pulse', 'native')}` });
    await until(() => existsSync(socket), 'the window\'s speech-dispatcher');
    const voiceLog = join(logs, 'speech-dispatcher.log');

    gdbus('call', '--session', '--dest', 'org.a11y.Bus', '--object-path', '/org/a11y/bus',
        '--method', 'org.freedesktop.DBus.Properties.Set', 'org.a11y.Status', 'ScreenReaderEnabled', '<true>');
    const a11yBus = gdbus('call', '--session', '--dest', 'org.a11y.Bus', '--object-path', '/org/a11y/bus',
        '--method', 'org.a11y.Bus.GetAddress').replace(/^\('(.*)',\)$/, '$1');

    let stderr = '';
    const window = desktop.start(NASCORA, ['--verbose'], { SPEECHD_ADDRESS: `unix_socket:${socket}` });
    window.stderr.on('data', (chunk) => { stderr += chunk; });
    window.on('exit', (code) => { window.ended = code; });
    // With the setting on and no one reading the window, it speaks.
    await until(() => existsSync(voiceLog) && voiced(voiceLog).some((text) => text.startsWith('Title: ')),
        () => `the window to say the title; stderr: ${stderr}`);
    desktop.key('space');
    await until(() => voiced(voiceLog).includes('Menu, INSTRUCTION selected'), 'the window to say the menu');

    const log = join(desktop.root, 'orca-by-hand.log');
    writeFileSync(log, '');
    desktop.start('/usr/bin/python3', [join(HERE, '..', '..', 'web', 'orca', 'run_orca.py'), log]);
    const said = () => utterances(readFileSync(log, 'utf8'));
    await until(() => keyListeners(a11yBus) > 0, 'Orca\'s key listener on the registry');
    // Orca has found the window and read its focus: the row the keys left.
    await until(() => said().includes('INSTRUCTION: RETURN to make.'),
        () => `Orca to read the menu, heard ${JSON.stringify(said())}`);
    const before = voiced(voiceLog).length;

    desktop.key('Down');
    await until(() => said().includes("HUSBAND'S BIRTHDAY (Month): January."),
        () => `Orca to say the row, heard ${JSON.stringify(said())}`);
    // Given the window's time to settle and speak many times over.
    await new Promise((resolve) => setTimeout(resolve, 2000));
    assert.deepEqual(voiced(voiceLog).slice(before), [], 'the window spoke beside Orca');
    assert.equal(window.ended, undefined, 'the window plays on');
});
