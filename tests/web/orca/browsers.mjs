// SPDX-License-Identifier: MIT
// The browsers Orca listens to, started on the test's desktop as a user
// starts them (a window with its toolbar, a fresh profile), with their
// accessibility on: Firefox ESR by GNOME_ACCESSIBILITY, Chromium by
// --force-renderer-accessibility.
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

export const BROWSERS = {
    firefox: { binary: '/usr/bin/firefox-esr', package: 'firefox-esr' },
    chromium: { binary: '/usr/bin/chromium', package: 'chromium' },
};

// Firefox's first-run pages, updates and reports would take the window.
const FIREFOX_PREFS = {
    'browser.shell.checkDefaultBrowser': false,
    'browser.startup.homepage_override.mstone': 'ignore',
    'startup.homepage_welcome_url': '',
    'startup.homepage_welcome_url.additional': '',
    'browser.aboutwelcome.enabled': false,
    'datareporting.policy.dataSubmissionEnabled': false,
    'toolkit.telemetry.reportingpolicy.firstRun': false,
    'app.update.disabledForTesting': true,
    'browser.sessionstore.resume_from_crash': false,
    'extensions.autoDisableScopes': 0,
    'media.autoplay.default': 0,
    'browser.translations.automaticallyPopup': false,
    'browser.startup.page': 0,
    'browser.startup.homepage': 'about:blank',
    'browser.newtabpage.enabled': false,
    'browser.startup.firstrunSkipsHomepage': true,
    'trailhead.firstrun.didSeeAboutWelcome': true,
};

// Opens `url` in `name`'s window on `desktop`; returns its process.
export function openBrowser(desktop, name, url, profileName = `${name}-profile`) {
    const profile = join(desktop.root, profileName);
    mkdirSync(profile, { recursive: true });
    if (name === 'firefox') {
        writeFileSync(join(profile, 'user.js'), Object.entries(FIREFOX_PREFS)
            .map(([key, value]) => `user_pref(${JSON.stringify(key)}, ${JSON.stringify(value)});\n`).join(''));
        return desktop.start(BROWSERS.firefox.binary, ['--no-remote', '--profile', profile, url],
            { GNOME_ACCESSIBILITY: '1', MOZ_ENABLE_WAYLAND: '0' });
    }
    return desktop.start(BROWSERS.chromium.binary, [
        '--force-renderer-accessibility', `--user-data-dir=${profile}`, '--no-first-run',
        '--no-default-browser-check', '--password-store=basic', '--disable-gpu', '--no-sandbox',
        '--disable-features=Translate,MediaRouter', '--autoplay-policy=no-user-gesture-required',
        '--window-position=0,0', '--window-size=1000,800', url]);
}

export function browserMissing(name) {
    return existsSync(BROWSERS[name].binary) ? null : BROWSERS[name].package;
}
