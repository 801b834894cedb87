// SPDX-License-Identifier: MIT
// A static file server for the site, on 127.0.0.1: the tests start one on a
// free port; run alone it serves a folder for a person to open.
//
//   node serve.mjs DIR [PORT]
//
// Only GET and HEAD, of files inside DIR. Text and WebAssembly go
// compressed to a browser that takes it: Brotli, else gzip, sent from the
// build's copies beside each file (FILE.br, FILE.gz) where they are as new
// as the file, as a host serves them, else compressed here once. Every answer may be kept (the back-forward cache
// keeps the page) but is asked after again at the next load (no-cache, with
// an ETag and Last-Modified to answer 304 by), so a rebuilt site is seen at
// once. A request the server cannot make sense of gets 400 and the server
// goes on.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

// WebAssembly must come as application/wasm to be compiled as it streams in.
const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};
// What gzip makes smaller (PNG is compressed already).
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.wasm', '.webmanifest']);
// No file of the site has a path this long; a longer one is refused (414).
export const LONGEST_URL = 2048;

function answer(response, status, text, headers = {}) {
    response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...headers });
    response.end(text ? `${text}\n` : undefined);
}

// The file `url` names under `root` (a folder's index.html), or the status
// that refuses it.
function fileOf(root, base, url) {
    if (url.length > LONGEST_URL) return { status: 414 };
    let path;
    try {
        path = decodeURIComponent(new URL(url, 'http://x').pathname);
    } catch {
        return { status: 400 };  // a malformed escape such as %E0
    }
    if (path.includes('\0')) return { status: 400 };
    if (!path.startsWith(base)) return { status: 404 };
    path = '/' + path.slice(base.length);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== root && !file.startsWith(root + sep)) return { status: 403 };
    return { file };
}

// The coding the client takes (Accept-Encoding, q above 0): Brotli before
// gzip, or null.
function codingFor(request) {
    const taken = new Set();
    for (const coding of (request.headers['accept-encoding'] ?? '').split(',')) {
        const [name, ...parameters] = coding.trim().toLowerCase().split(';');
        const q = parameters.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
        if (!q || Number(q[1]) > 0) taken.add(name);
    }
    if (taken.has('br')) return 'br';
    return taken.has('gzip') || taken.has('*') ? 'gzip' : null;
}

const COMPRESS = {
    br: (body) => brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
                                                       [constants.BROTLI_PARAM_SIZE_HINT]: body.length } }),
    gzip: (body) => gzipSync(body, { level: 9 }),
};
const SUFFIX = { br: '.br', gzip: '.gz' };

// The build's compressed copy of `file` where it is as new as the file.
async function copyOf(file, coding, info) {
    try {
        const copy = await stat(file + SUFFIX[coding]);
        return copy.isFile() && copy.mtimeMs >= info.mtimeMs ? await readFile(file + SUFFIX[coding]) : null;
    } catch {
        return null;
    }
}

// Files as last read, and compressed, by path; read again when they change.
function fileCache() {
    const files = new Map();
    return async (file, coding) => {
        const info = await stat(file);
        if (!info.isFile()) throw new Error('not a file');
        let entry = files.get(file);
        if (!entry || entry.mtimeMs !== info.mtimeMs || entry.size !== info.size) {
            entry = { mtimeMs: info.mtimeMs, size: info.size, mtime: info.mtime, body: await readFile(file), coded: {} };
            files.set(file, entry);
        }
        if (coding && !entry.coded[coding])
            entry.coded[coding] = (await copyOf(file, coding, info)) ?? COMPRESS[coding](entry.body);
        return entry;
    };
}

// Serves `dir` on 127.0.0.1:`port` (0: a free port) at the address's path
// `base` (a folder, as a project's page is served); resolves to
// { url, close() }.
export function serve(dir, port = 0, { base = '/' } = {}) {
    const root = resolve(dir);
    const read = fileCache();
    const server = createServer(async (request, response) => {
        try {
            if (request.method !== 'GET' && request.method !== 'HEAD') {
                answer(response, 405, 'only GET and HEAD', { Allow: 'GET, HEAD' });
                return;
            }
            const { file, status } = fileOf(root, base, request.url);
            if (status) {
                answer(response, status, { 400: 'bad request', 403: 'forbidden', 404: 'not found', 414: 'too long' }[status]);
                return;
            }
            const extension = extname(file);
            const coding = COMPRESSED.has(extension) ? codingFor(request) : null;
            let entry;
            try {
                entry = await read(file, coding);
            } catch {
                answer(response, 404, 'not found');
                return;
            }
            const tag = `W/"${entry.size.toString(16)}-${Math.floor(entry.mtimeMs).toString(16)}${coding ? `-${coding}` : ''}"`;
            const headers = {
                'Content-Type': TYPES[extension] ?? 'application/octet-stream',
                'Cache-Control': 'no-cache',
                ETag: tag,
                'Last-Modified': entry.mtime.toUTCString(),
                'Accept-Ranges': 'none',
            };
            if (COMPRESSED.has(extension)) headers.Vary = 'Accept-Encoding';
            const asked = request.headers['if-none-match'];
            if (asked ? asked.split(',').some((t) => t.trim() === tag || t.trim() === '*')
                      : request.headers['if-modified-since'] &&
                        Math.floor(entry.mtimeMs / 1000) <= Math.floor(Date.parse(request.headers['if-modified-since']) / 1000)) {
                response.writeHead(304, headers).end();
                return;
            }
            const body = coding ? entry.coded[coding] : entry.body;
            if (coding) headers['Content-Encoding'] = coding;
            headers['Content-Length'] = body.length;
            response.writeHead(200, headers);
            response.end(request.method === 'HEAD' ? undefined : body);
        } catch {
            if (!response.headersSent) answer(response, 500, 'server error');
            else response.destroy();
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
    try {
        const { url } = await serve(dir, Number(port ?? 0));
        console.log(`Nascora is served at ${url} (Ctrl+C stops the server)`);
    } catch (error) {
        // One line, not Node's stack: what went wrong and what to do.
        const why = error.code === 'EADDRINUSE' ? `port ${port} is in use`
                  : error.code === 'EACCES' ? `port ${port} is not this user's to take`
                  : error.message;
        console.error(`serve.mjs: cannot serve on 127.0.0.1: ${why}; ` +
                      'choose another port with NASCORA_WEB_PORT=PORT (0 takes a free one)');
        process.exit(1);
    }
}
