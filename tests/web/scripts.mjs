// SPDX-License-Identifier: MIT
// The key scripts the page is played with in every engine, against the
// headless program.

// The window's end-to-end key scripts.
export const SCRIPTS = {
    'title prompt, Esc quits': 'Esc',
    'menu values': 'Enter Down Right Right Down Right Left',
    'instruction window': 'Enter Enter Space Down',
    'graph cursor': 'Enter Down Right End Up Enter Right Right Left Esc Down',
    'exit from the menu': 'Enter End Enter Space',
    'a refused key beeps': 'Enter Esc End Enter Space',
};

// During a refused key's beep the program sleeps, and keys typed then wake it
// and are read into the ring, to be dropped by the menu's flush before its
// next key, or read at once where nothing flushes.
export const BURSTS = {
    'dropped after a beep': 'Enter Esc { Down Down Right } Down',
    'dropped after a beep on the graph': 'Enter End Up Enter Up { Right Right } Left',
};

export const SESSION_KEYS = 1000;
export const SESSION_SEED = Number(process.env.NASCORA_SEED ?? 20261222);

// A small seeded generator (mulberry32), so that a session replays exactly.
function generator(seed) {
    let a = seed >>> 0;
    return () => {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = Math.imul(a ^ (a >>> 15), 1 | a);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// Weighted so that every screen comes round: moves and Enter most, Esc
// now and then, and characters the screens ignore. The key script's own
// marks ({ } *) are no keys here, nor Tab and F5, which the page leaves
// to the browser.
const CHOICES = [
    [18, ['Up', 'Down']], [22, ['Left', 'Right']], [14, ['Enter']], [3, ['Esc']],
    [10, ['Home', 'End', 'PgUp', 'PgDn']], [6, ['Space', 'Backspace', 'Ins', 'Del']],
    [6, ['F1', 'F2', 'F6', 'F10', 'F11', 'F12']],
    [18, [...'abcxyzABZ0123789!@#%&()-=+[];:\'",.<>/?'.split('')]],
];

// `count` keys of the session `seed`, as key script names.
export function session(seed, count) {
    const random = generator(seed);
    const total = CHOICES.reduce((sum, [weight]) => sum + weight, 0);
    const keys = [];
    while (keys.length < count) {
        let roll = random() * total;
        const [, names] = CHOICES.find(([weight]) => (roll -= weight) < 0) ?? CHOICES.at(-1);
        keys.push(names[Math.floor(random() * names.length)]);
    }
    return keys;
}
