// SPDX-License-Identifier: MIT
// A plain WebDriver client over HTTP, as much of it as the web tests use:
// sessions, navigation, the window's size, scripts, key and pointer
// actions and screenshots. WebKitGTK's WebKitWebDriver speaks it.

// Keys as WebDriver's actions name them (its private-use code points), by
// KeyboardEvent.key; a character stands for itself.
const KEYS = {
    Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009',
    Alt: '\uE00A', Escape: '\uE00C', Space: ' ', PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010',
    Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
    Insert: '\uE016', Delete: '\uE017', Meta: '\uE03D',
};
for (let i = 1; i <= 12; ++i) KEYS[`F${i}`] = String.fromCharCode(0xe030 + i);

export function keyValue(name) {
    const value = KEYS[name] ?? ([...name].length === 1 ? name : null);
    if (value === null) throw new Error(`no WebDriver key for ${name}`);
    return value;
}

export class WebDriverSession {
    constructor(base, id) {
        this.base = base;
        this.id = id;
    }

    // Starts a session on the driver at `base` (http://127.0.0.1:PORT).
    static async create(base, capabilities, timeoutMs = 60_000) {
        const value = await command(base, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } }, timeoutMs);
        const session = new WebDriverSession(base, value.sessionId);
        session.capabilities = value.capabilities;
        return session;
    }

    call(method, path, body) {
        return command(this.base, method, `/session/${this.id}${path}`, body);
    }

    goto(url) { return this.call('POST', '/url', { url }); }
    setWindowRect(rect) { return this.call('POST', '/window/rect', rect); }
    setTimeouts(timeouts) { return this.call('POST', '/timeouts', timeouts); }

    // Runs `source` (a function's text) on `arg` in the page and gives what
    // its promise resolves to; a rejection or throw fails here.
    async evaluate(source, arg) {
        const script = `const done = arguments[arguments.length - 1];
            Promise.resolve().then(() => (${source})(arguments[0])).then(
                (value) => done({ value: value === undefined ? null : value }),
                (error) => done({ error: String((error && error.stack) || error) }));`;
        const result = await this.call('POST', '/execute/async', { script, args: [arg ?? null] });
        if (result && 'error' in result) throw new Error(`in the page: ${result.error}`);
        return result.value;
    }

    // Presses and releases `keys` (names) in turn, `held` (names) down
    // around each.
    keys(keys, held = []) {
        const actions = [];
        for (const key of keys) {
            for (const name of held) actions.push({ type: 'keyDown', value: keyValue(name) });
            actions.push({ type: 'keyDown', value: keyValue(key) }, { type: 'keyUp', value: keyValue(key) });
            for (const name of [...held].reverse()) actions.push({ type: 'keyUp', value: keyValue(name) });
        }
        return this.call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    }

    click(x, y, count = 1) {
        const actions = [{ type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(x), y: Math.round(y) }];
        for (let i = 0; i < count; ++i) actions.push({ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 });
        return this.call('POST', '/actions', {
            actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }],
        });
    }

    async screenshot() {
        return Buffer.from(await this.call('GET', '/screenshot'), 'base64');
    }

    close() { return this.call('DELETE', ''); }
}

async function command(base, method, path, body, timeoutMs = 120_000) {
    const response = await fetch(base + path, {
        method,
        headers: body === undefined ? {} : { 'Content-Type': 'application/json; charset=utf-8' },
        body: body === undefined ? undefined : JSON.stringify(body),
        signal: AbortSignal.timeout(timeoutMs),
    });
    const reply = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${reply.value?.error}: ${reply.value?.message}`);
    return reply.value;
}
