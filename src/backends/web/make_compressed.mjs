// SPDX-License-Identifier: MIT
// Writes FILE.br and FILE.gz beside each FILE, compressed as hard as each
// coding goes, for a server to send as they are to a browser that takes
// them: the first picture's bytes are fewer, and no server spends time
// compressing at each request.
//
//   node make_compressed.mjs FILE...
import { readFileSync, writeFileSync } from 'node:fs';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

for (const file of process.argv.slice(2)) {
    const body = readFileSync(file);
    writeFileSync(`${file}.br`, brotliCompressSync(body, {
        params: { [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
                  [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
    }));
    writeFileSync(`${file}.gz`, gzipSync(body, { level: 9 }));
}
