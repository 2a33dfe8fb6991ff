// Serves the built page on 127.0.0.1 only: node web/serve.mjs DIR [PORT] (a free port when
// none is given). Prints the address once it listens. Text and the program go gzipped to a
// browser that takes it (compressed once a file, at the level the benchmark weighs), each with
// its type; a file named by the build's stamp (?build=) is kept by the browser for good, since a
// new build names new addresses, and everything else is asked again on each visit (and answered
// "not modified" when it is the same).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const kinds = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.gz': 'application/gzip',
  '.png': 'image/png',
  '.csv': 'text/csv; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};
const compressible = new Set(['.html', '.js', '.mjs', '.json', '.webmanifest', '.wasm', '.csv', '.txt']);

export const gzipLevel = 9;

// A file's bytes and, for text and the program, its gzip: made again when the file changes.
const compressed = new Map();
async function gzipped(file, body) {
  const { mtimeMs, size } = await stat(file);
  const known = compressed.get(file);
  if (known && known.mtimeMs === mtimeMs && known.size === size) return known.bytes;
  const bytes = gzipSync(body, { level: gzipLevel });
  compressed.set(file, { mtimeMs, size, bytes });
  return bytes;
}

// A server for the files of root, never outside it. onServed(address, bytes) hears of each file
// sent, with the bytes of its body as sent (the benchmark weighs a visit by it).
export function servePage(root, port = 0, onServed = undefined) {
  const server = createServer(async (request, response) => {
    let url;
    try {
      url = new URL(request.url, 'http://127.0.0.1');
      url.pathname = decodeURIComponent(url.pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const path = url.pathname;
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== root && !file.startsWith(root.endsWith(sep) ? root : root + sep)) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const extension = extname(file);
    const gzip = compressible.has(extension) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    // A file asked again is answered "not modified" while it is the same (a tag for each encoding).
    const { mtimeMs, size } = await stat(file);
    const tag = `"${size.toString(16)}-${Math.floor(mtimeMs).toString(16)}${gzip ? '-gzip' : ''}"`;
    const headers = {
      ETag: tag,
      'Cache-Control': url.searchParams.has('build') ? 'public, max-age=31536000, immutable' : 'no-cache',
    };
    if (compressible.has(extension)) headers['Vary'] = 'Accept-Encoding';
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Type'] = kinds[extension] || 'application/octet-stream';
    headers['X-Content-Type-Options'] = 'nosniff';
    if (gzip) {
      body = await gzipped(file, body);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
    if (onServed && request.method !== 'HEAD') onServed(path + url.search, body.length);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const root = normalize(process.argv[2]);
  const server = await servePage(root, Number(process.argv[3] || 0));
  console.log(`Sortilex is at http://127.0.0.1:${server.address().port}/`);
}
