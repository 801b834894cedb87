// SPDX-License-Identifier: MIT
// A static file server for the site, on 127.0.0.1: the tests start one on a
// free port; run alone it serves a folder for a person to open.
//
//   node serve.mjs DIR [PORT]
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

// WebAssembly must come as application/wasm to be compiled as it streams in.
const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};

// Serves `dir` on 127.0.0.1:`port` (0: a free port) at the address's path
// `base` (a folder, as a project's page is served); resolves to
// { url, close() }.
export function serve(dir, port = 0, { base = '/' } = {}) {
    const root = resolve(dir);
    const server = createServer(async (request, response) => {
        let path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        if (!path.startsWith(base)) {
            response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
            return;
        }
        path = '/' + path.slice(base.length);
        const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
        if (file !== root && !file.startsWith(root + sep)) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, {
                'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
                'Cache-Control': 'no-store',
            });
            response.end(body);
        } catch {
            response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        }
    });
    return new Promise((done, failed) => {
        server.once('error', failed);
        server.listen(port, '127.0.0.1', () => {
            done({
                url: `http://127.0.0.1:${server.address().port}${base}`,
                close: () => new Promise((closed) => {
                    server.closeAllConnections();
                    server.close(closed);
                }),
            });
        });
    });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const [dir, port] = process.argv.slice(2);
    if (!dir) {
        console.error('usage: node serve.mjs DIR [PORT]');
        process.exit(2);
    }
    const { url } = await serve(dir, Number(port ?? 0));
    console.log(`Nascora is served at ${url} (Ctrl+C stops the server)`);
}
