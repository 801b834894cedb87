// SPDX-License-Identifier: MIT
// Makes the page's files small for the download, with maintained
// minifiers (html-minifier-terser, terser; pinned in package-lock.json,
// installed by `npm ci` here, which tools/dev.sh web runs):
//
//   node minify.mjs html IN OUT          the page: no comments, whitespace
//                                        collapsed, its style and scripts
//                                        minified
//   node minify.mjs js OUT IN...         the files IN, joined in this order,
//                                        minified into OUT
//
// Whitespace between elements is collapsed to one space, never taken out,
// so that the pad's inline keys keep their layout; names the page's files
// share (top-level ones) are kept.
import { readFileSync, renameSync, writeFileSync } from 'node:fs';

const [kind, ...files] = process.argv.slice(2);
let minifiers;
try {
    minifiers = { html: (await import('html-minifier-terser')).minify, js: (await import('terser')).minify };
} catch {
    console.error(`minify.mjs: the minifiers are not installed in ${new URL('.', import.meta.url).pathname}: ` +
                  'run npm ci there (tools/dev.sh web does)');
    process.exit(1);
}

const script = { ecma: 2020, compress: true, mangle: true, module: false, toplevel: false };
let out, text;
if (kind === 'html' && files.length === 2) {
    out = files[1];
    text = await minifiers.html(readFileSync(files[0], 'utf8'), {
        collapseWhitespace: true,
        conservativeCollapse: true,
        removeComments: true,
        minifyCSS: true,
        minifyJS: script,
    });
} else if (kind === 'js' && files.length >= 2) {
    out = files[0];
    const joined = files.slice(1).map((file) => readFileSync(file, 'utf8')).join('\n');
    const result = await minifiers.js(joined, script);
    text = result.code + '\n';
} else {
    console.error('Usage: node minify.mjs html IN OUT | js OUT IN...');
    process.exit(2);
}
// Written whole or not at all.
writeFileSync(`${out}.part`, text);
renameSync(`${out}.part`, out);
