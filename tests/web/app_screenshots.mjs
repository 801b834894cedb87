// SPDX-License-Identifier: MIT
// Takes the install dialog's pictures (app_view.mjs) into OUT_DIR, for the
// site's source folder, where they are kept: the build copies them into
// the site, since a browser at build time would be a heavy thing for a
// build to need. The page's tests hold them to the page.
//
//   NASCORA_WEB_SITE=SITE NASCORA_HEADLESS=PROGRAM node app_screenshots.mjs OUT_DIR
//
// (OUT_DIR is src/backends/web/screenshots.)
import { headless, needSite, start } from './lib.mjs';
import { APP_SCRIPT, APP_VIEWS, openAppView } from './app_view.mjs';

const out = process.argv[2];
if (!out) {
    console.error('usage: NASCORA_WEB_SITE=SITE NASCORA_HEADLESS=PROGRAM node app_screenshots.mjs OUT_DIR');
    process.exit(2);
}
needSite();
const oracle = headless(APP_SCRIPT);
const env = await start();
try {
    for (const view of APP_VIEWS) {
        const page = await openAppView(env, view, oracle);
        if (page.errors.length) throw new Error(`${view.file}: ${page.errors.join('; ')}`);
        await page.screenshot({ path: `${out}/${view.file}`, scale: 'device' });
        console.log(`${out}/${view.file}`);
        await page.context().close();
    }
} finally {
    await env.done();
}
