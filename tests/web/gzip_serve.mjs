// SPDX-License-Identifier: MIT
// A static file server that compresses as a real host does (the build's
// Brotli copies where there are, else gzip, for the page, its code and its
// WebAssembly), for figures taken over a slow
// network, where sending the raw bytes would measure the server instead of
// the page. Run alone, as serve.mjs is.
//
//   node gzip_serve.mjs DIR [PORT]
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
    '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
const COMPRESSED = new Set(['.html', '.js', '.wasm', '.webmanifest']);

const [dir, port] = process.argv.slice(2);
if (!dir) {
    console.error('usage: node gzip_serve.mjs DIR [PORT]');
    process.exit(2);
}
const root = resolve(dir);
const zipped = new Map();
const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== root && !file.startsWith(root + sep)) {
        response.writeHead(403).end();
        return;
    }
    try {
        let body = await readFile(file);
        const headers = { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-store' };
        const accepted = request.headers['accept-encoding'] ?? '';
        if (COMPRESSED.has(extname(file)) && /\bbr\b/.test(accepted) && await readFile(`${file}.br`).then(
            (copy) => { body = copy; return true; }, () => false)) {
            // The build's Brotli copy, as a host that serves it sends it.
            headers['Content-Encoding'] = 'br';
        } else if (COMPRESSED.has(extname(file)) && /\bgzip\b/.test(accepted)) {
            if (!zipped.has(file)) zipped.set(file, gzipSync(body, { level: 9 }));
            body = zipped.get(file);
            headers['Content-Encoding'] = 'gzip';
        }
        response.writeHead(200, headers).end(body);
    } catch {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
});
server.listen(Number(port ?? 0), '127.0.0.1', () => {
    console.log(`Nascora is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops the server)`);
});
