// SPDX-License-Identifier: MIT
// The page's server (serve.mjs) against requests a browser would never
// make: each gets its answer and the server goes on serving; and what it
// serves: gzip when asked, revalidation by ETag and Last-Modified, a
// rebuilt file seen at once. Raw requests, as written, over a socket.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';

const DECODE = { br: brotliDecompressSync, gzip: gunzipSync };

import { LONGEST_URL, serve } from './serve.mjs';

let top, server, port;
const INDEX = '<!doctype html><title>Nascora</title>\n'.repeat(20);
before(async () => {
    // The site, and beside it a file no request may reach.
    top = mkdtempSync(join(tmpdir(), 'nascora-serve-'));
    mkdirSync(join(top, 'site'));
    writeFileSync(join(top, 'secret.txt'), 'secret');
    writeFileSync(join(top, 'site', 'index.html'), INDEX);
    writeFileSync(join(top, 'site', 'nascora.js'), 'var x = 1;\n'.repeat(100));
    writeFileSync(join(top, 'site', 'icon.png'), Buffer.alloc(100, 7));
    server = await serve(join(top, 'site'));
    port = new URL(server.url).port;
});
after(async () => {
    await server.close();
    rmSync(top, { recursive: true, force: true });
});

// Sends `target` as written, with `headers`, and gives { status, headers,
// body } of the answer.
function request(target, { method = 'GET', headers = {} } = {}) {
    return new Promise((done, failed) => {
        const socket = connect(port, '127.0.0.1');
        const chunks = [];
        socket.on('data', (chunk) => chunks.push(chunk));
        socket.on('error', failed);
        socket.on('close', () => {
            const all = Buffer.concat(chunks);
            const end = all.indexOf('\r\n\r\n');
            const [status, ...lines] = all.subarray(0, end).toString('latin1').split('\r\n');
            done({
                status: Number(status.split(' ')[1]),
                headers: Object.fromEntries(lines.map((line) => {
                    const colon = line.indexOf(':');
                    return [line.slice(0, colon).toLowerCase(), line.slice(colon + 1).trim()];
                })),
                body: all.subarray(end + 4),
            });
        });
        const fields = { Host: `127.0.0.1:${port}`, Connection: 'close', ...headers };
        socket.write(`${method} ${target} HTTP/1.1\r\n${Object.entries(fields).map(([k, v]) => `${k}: ${v}\r\n`).join('')}\r\n`);
    });
}

const BAD = [
    ['a malformed escape', '/%E0', 400],
    ['a lone %', '/index.html%', 400],
    ['an escape of no hex digits', '/%zz', 400],
    ['a NUL byte', '/index.html%00.png', 400],
    ['.. resolved as the address is read', '/../secret.txt', 404],
    ['.. escaped as dots', '/%2e%2e/secret.txt', 404],
    ['.. behind an escaped slash', '/..%2fsecret.txt', 403],
    ['.. twice behind escaped slashes', '/sub/..%2f..%2f..%2fsecret.txt', 403],
    ['an absolute path', '//etc/passwd', 404],
    ['an absolute path, escaped', '/%2Fetc%2Fpasswd', 404],
    ['an absolute URL', `http://127.0.0.1:1/../secret.txt`, 404],
    ['a URL longer than any of the site', `/${'a'.repeat(LONGEST_URL)}`, 414],
    ['a URL past what the server reads', `/${'a'.repeat(100_000)}`, 431],
    ['a method other than GET and HEAD', ['/', 'POST'], 405],
];

for (const [name, target, status] of BAD) {
    test(`${name}: ${status}, and the server goes on`, async () => {
        const [path, method] = Array.isArray(target) ? target : [target, 'GET'];
        const answer = await request(path, { method });
        assert.equal(answer.status, status);
        assert.ok(!answer.body.includes('secret'), 'the file outside the site was served');
        assert.equal((await request('/')).status, 200);
    });
}

test('HEAD: the headers of GET, no body', async () => {
    const answer = await request('/', { method: 'HEAD' });
    assert.equal(answer.status, 200);
    assert.equal(answer.headers['content-length'], String(INDEX.length));
    assert.equal(answer.body.length, 0);
});

test('a Range is answered with the whole file', async () => {
    const answer = await request('/', { headers: { Range: 'bytes=0-3' } });
    assert.equal(answer.status, 200);
    assert.equal(answer.headers['accept-ranges'], 'none');
    assert.equal(answer.body.toString(), INDEX);
});

test('Brotli or gzip where the client takes it, for text and WebAssembly only', async () => {
    const cases = [
        ['/nascora.js', 'gzip, deflate, br', 'br'],
        ['/', 'br;q=1.0, gzip;q=0.5', 'br'],
        ['/', 'br;q=0, gzip', 'gzip'],
        ['/', 'gzip;q=0', undefined],
        ['/', undefined, undefined],
        ['/icon.png', 'gzip, br', undefined],
    ];
    for (const [path, accepted, coding] of cases) {
        const answer = await request(path, { headers: accepted ? { 'Accept-Encoding': accepted } : {} });
        assert.equal(answer.headers['content-encoding'], coding, `${path} for ${accepted}`);
        const body = coding ? DECODE[coding](answer.body) : answer.body;
        assert.equal(Number(answer.headers['content-length']), answer.body.length);
        if (path !== '/icon.png') assert.ok(body.toString().startsWith(path === '/' ? '<!doctype' : 'var x'));
        if (coding) assert.ok(answer.body.length < body.length / 4, `${path} compressed to ${answer.body.length} bytes`);
    }
});

test('the build\'s compressed copies are sent as they are while as new as their file', async () => {
    const site = join(top, 'site');
    const js = join(site, 'nascora.js');
    // A new build: the file, then its copies, told apart from what the
    // server would make.
    writeFileSync(js, 'var x = 2;\n'.repeat(150));
    writeFileSync(`${js}.br`, brotliCompressSync(Buffer.from('var copy = "br";\n')));
    writeFileSync(`${js}.gz`, gzipSync(Buffer.from('var copy = "gz";\n')));
    const br = await request('/nascora.js', { headers: { 'Accept-Encoding': 'br' } });
    assert.equal(brotliDecompressSync(br.body).toString(), 'var copy = "br";\n');
    const gz = await request('/nascora.js', { headers: { 'Accept-Encoding': 'gzip' } });
    assert.equal(gunzipSync(gz.body).toString(), 'var copy = "gz";\n');
    // A file rebuilt after its copies: the copies are stale, not sent.
    const later = new Date(Date.now() + 5000);
    writeFileSync(js, 'var x = 3;\n'.repeat(200));
    utimesSync(js, later, later);
    const fresh = await request('/nascora.js', { headers: { 'Accept-Encoding': 'br' } });
    assert.ok(brotliDecompressSync(fresh.body).toString().startsWith('var x = 3;'));
    rmSync(`${js}.br`);
    rmSync(`${js}.gz`);
});

test('kept but asked after: 304 while the file is the same, the new one once rebuilt', async () => {
    const first = await request('/nascora.js');
    assert.equal(first.headers['cache-control'], 'no-cache');
    assert.ok(first.headers.etag && first.headers['last-modified']);
    const again = await request('/nascora.js', { headers: { 'If-None-Match': first.headers.etag } });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    const since = await request('/nascora.js', { headers: { 'If-Modified-Since': first.headers['last-modified'] } });
    assert.equal(since.status, 304);
    // The gzipped answer is a variant of its own.
    const gzipped = await request('/nascora.js', { headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag } });
    assert.equal(gzipped.status, 200);
    writeFileSync(join(top, 'site', 'nascora.js'), 'var y = 2;\n');
    const rebuilt = await request('/nascora.js', { headers: { 'If-None-Match': first.headers.etag } });
    assert.equal(rebuilt.status, 200);
    assert.equal(rebuilt.body.toString(), 'var y = 2;\n');
});

test('started on a port in use, it says so in one line and how to choose another', async () => {
    const run = await new Promise((done) => {
        execFile(process.execPath, [fileURLToPath(new URL('./serve.mjs', import.meta.url)),
            join(top, 'site'), port], (error, stdout, stderr) => done({ code: error?.code ?? 0, stdout, stderr }));
    });
    assert.equal(run.code, 1);
    assert.equal(run.stdout, '');
    assert.match(run.stderr, new RegExp(`^serve\\.mjs: cannot serve on 127\\.0\\.0\\.1: port ${port} is in use; ` +
        'choose another port with NASCORA_WEB_PORT=PORT \\(0 takes a free one\\)\\n$'));
});
