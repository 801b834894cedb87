// SPDX-License-Identifier: MIT
// A desktop of the test's own for Orca: an Xvfb display the system picks
// (-displayfd), a window manager, a D-Bus session bus (where the
// accessibility bus and speech-dispatcher start on demand), a PulseAudio
// null sink for the speech to go to, and Debian's Orca with its default
// settings (a fresh home), its speech read from its debug log. Keys are
// typed by XTEST (xdotool), as a keyboard types them, so that Orca sees
// them before the browser does.
import { spawn, spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const HERE = dirname(fileURLToPath(import.meta.url));
// What the desktop needs, by the program each package brings.
const NEEDED = {
    '/usr/bin/orca': 'orca', '/usr/bin/Xvfb': 'xvfb', '/usr/bin/xdotool': 'xdotool',
    '/usr/bin/openbox': 'openbox', '/usr/bin/dbus-daemon': 'dbus', '/usr/bin/pulseaudio': 'pulseaudio',
    '/usr/bin/speech-dispatcher': 'speech-dispatcher', '/usr/bin/espeak-ng': 'espeak-ng',
    '/usr/libexec/at-spi-bus-launcher': 'at-spi2-core',
};

// The packages missing for the desktop, [] when it can start.
export function missingPackages() {
    return Object.entries(NEEDED).filter(([file]) => !existsSync(file)).map(([, name]) => name);
}

function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

// Waits until `test` returns something, polling; throws after `ms`,
// saying `what` (a text, or a function giving it then).
export async function until(test, what, ms = 60_000) {
    const end = Date.now() + ms;
    for (;;) {
        const found = await test();
        if (found) return found;
        if (Date.now() > end) throw new Error(`timed out waiting for ${typeof what === 'function' ? what() : what}`);
        await sleep(100);
    }
}

// Reads the first line a child writes on `stream`.
function firstLine(child, stream, what) {
    return new Promise((resolve, reject) => {
        let text = '';
        child[stream].on('data', (chunk) => {
            text += chunk;
            const end = text.indexOf('\n');
            if (end >= 0) resolve(text.slice(0, end).trim());
        });
        child.on('exit', (code) => reject(new Error(`${what} ended (${code}) before it said where it is`)));
    });
}

// What Orca said, in order, read from its debug log: each utterance's text
// without its markup.
export function utterances(log) {
    const said = [];
    for (const found of log.matchAll(/SPEECH DISPATCHER: Speaking '<speak>(.*?)<\/speak>'/gs))
        said.push(found[1].replace(/<mark[^>]*\/>/g, '').replace(/&lt;/g, '<').replace(/&gt;/g, '>')
            .replace(/&amp;/g, '&').replace(/\s+/g, ' ').trim());
    return said.filter((text) => text !== '');
}

export async function startDesktop() {
    const root = mkdtempSync(join(tmpdir(), 'nascora-orca-'));
    const run = join(root, 'run'), home = join(root, 'home');
    mkdirSync(run, { mode: 0o700 });
    mkdirSync(home);
    const children = [];
    const env = {
        PATH: process.env.PATH, HOME: home, XDG_RUNTIME_DIR: run, XDG_CONFIG_HOME: join(home, '.config'),
        XDG_DATA_HOME: join(home, '.local', 'share'), XDG_CACHE_HOME: join(home, '.cache'),
        LANG: 'C.UTF-8',
    };
    const start = (command, args, extra = {}) => {
        const child = spawn(command, args, { env: { ...env, ...extra }, detached: true, stdio: ['ignore', 'pipe', 'pipe'] });
        child.stderr.on('data', () => {});
        children.push(child);
        return child;
    };
    const done = async () => {
        // Orca ignores SIGTERM while it waits: every child ends by SIGKILL,
        // with what it started in its process group.
        for (const child of children.reverse()) {
            try { process.kill(-child.pid, 'SIGKILL'); } catch { /* already gone */ }
        }
        const pidFile = join(run, 'speech-dispatcher', 'pid', 'speech-dispatcher.pid');
        if (existsSync(pidFile)) {
            try { process.kill(Number(readFileSync(pidFile, 'utf8')), 'SIGKILL'); } catch { /* gone */ }
        }
        // Orca's log outlives the desktop, for a failure to be read.
        const log = join(root, 'orca.log');
        if (existsSync(log)) copyFileSync(log, join(tmpdir(), `nascora-orca-${process.pid}.log`));
        rmSync(root, { recursive: true, force: true });
    };
    try {
        const xvfb = start('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset']);
        env.DISPLAY = `:${await firstLine(xvfb, 'stdout', 'Xvfb')}`;
        const bus = start('dbus-daemon', ['--session', '--nofork', '--print-address=1']);
        env.DBUS_SESSION_BUS_ADDRESS = await firstLine(bus, 'stdout', 'dbus-daemon');
        start('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--disallow-exit',
            '-L', 'module-native-protocol-unix', '-L', 'module-null-sink sink_name=nascora_orca',
            '-L', 'module-always-sink']);
        await until(() => existsSync(join(run, 'pulse', 'native')), 'PulseAudio');
        start('openbox', []);
        const log = join(root, 'orca.log');
        writeFileSync(log, '');
        const orca = start('/usr/bin/python3', [join(HERE, 'run_orca.py'), log]);
        const desktop = {
            env, root, done, orca,
            log: () => readFileSync(log, 'utf8'),
            // Everything Orca said so far.
            said: () => utterances(readFileSync(log, 'utf8')),
            key: (...names) => {
                const typed = spawnSync('xdotool', ['key', '--delay', '60', ...names], { env, encoding: 'utf8' });
                if (typed.status !== 0) throw new Error(`xdotool key ${names.join(' ')}: ${typed.stderr}`);
            },
            start,
        };
        orca.on('exit', (code) => { desktop.orcaEnded = code; });
        // Orca is up once it has spoken its welcome.
        await until(() => desktop.orcaEnded !== undefined || desktop.said().length > 0, 'Orca to speak');
        if (desktop.orcaEnded !== undefined) throw new Error(`Orca ended (${desktop.orcaEnded}):\n${desktop.log().slice(-2000)}`);
        return desktop;
    } catch (error) {
        await done();
        throw error;
    }
}
