// SPDX-License-Identifier: MIT
// The page started as a user starts it: the browser opened with the
// page's address, on the test's desktop with Orca.
import { openBrowser } from './browsers.mjs';
import { until } from './desktop.mjs';

// Orca's log when it drops a live region's change because the focus is
// not yet in that page.
export const NOT_IN_ACTIVE_TAB = 'Live region source is not in active tab';

// Opens `url` in `browser` and gives what Orca said from then until the
// title's prompt. A start where Orca hears nothing of the page is the
// page's fault, as its user meets it: it fails, with Orca's log line when
// Orca dropped the title. Only a browser that ends before the page is
// said is a fault of the set-up, started once more and saying why.
export async function loadedOnce(desktop, browser, url) {
    for (let attempt = 1; ; ++attempt) {
        const from = desktop.said().length, logFrom = desktop.log().length;
        const started = openBrowser(desktop, browser, url, `${browser}-profile-${attempt}`);
        const since = () => desktop.said().slice(from);
        const titled = () => since().some((text) => text.startsWith('Title:'));
        const ended = () => started.exitCode !== null || started.signalCode !== null;
        try {
            await until(() => titled() || ended(), 'the title to be said', 120_000);
        } catch (error) {
            const dropped = desktop.log().slice(logFrom).includes(NOT_IN_ACTIVE_TAB);
            throw new Error(`the page's start was silent${dropped ? ` (Orca: "${NOT_IN_ACTIVE_TAB}")` : ''}: ` +
                `${JSON.stringify(since())}`);
        }
        if (titled()) return since();
        const why = `${browser} ended (${started.exitCode ?? started.signalCode}) before the page was said`;
        if (attempt === 2) throw new Error(`set-up fault, twice: ${why}`);
        console.log(`# the browser once more: ${why}`);
    }
}
