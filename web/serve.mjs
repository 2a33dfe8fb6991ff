// Serves the built page on 127.0.0.1 only: node web/serve.mjs DIR [PORT] (a free port when
// none is given). Prints the address once it listens. Text and the program go compressed to a
// browser that takes it: Brotli where it is accepted (Chromium asks for it on 127.0.0.1 as on
// HTTPS), else gzip, each compressed once a file as small as it goes; each file with its type.
// A file named by the build's stamp (?build=) is kept by the browser for good, since a new
// build names new addresses, and everything else is asked again on each visit (and answered
// "not modified" when it is the same).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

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

// The encodings the server makes, the one it prefers first: how each compresses a file, and
// the name of a copy made beforehand (Brotli at its best takes seconds for the program, too
// long for a first visit; web/stamp.mjs makes it when the page is built).
const encoders = [
  ['br', (body) => brotliCompressSync(body, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
      [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  }), '.br'],
  ['gzip', (body) => gzipSync(body, { level: gzipLevel }), '.gz'],
];
export const compress = (encoding, body) => encoders.find(([name]) => name === encoding)[1](body);
export const compressedName = (encoding, file) => file + encoders.find(([name]) => name === encoding)[2];

// The encoding of the client's Accept-Encoding the server makes and prefers, or undefined for
// the bytes as they are. A coding with q=0 is refused; "*" stands for every coding not named.
export function chooseEncoding(acceptEncoding = '') {
  const quality = new Map();
  for (const part of acceptEncoding.split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';').map((p) => p.trim());
    if (!name) continue;
    const q = parameters.find((p) => p.startsWith('q='));
    quality.set(name, q === undefined ? 1 : Number(q.slice(2)) || 0);
  }
  const accepted = (name) => (quality.has(name) ? quality.get(name) : quality.get('*') ?? 0) > 0;
  return encoders.map(([name]) => name).find(accepted);
}

// A file's bytes in an encoding: the copy made beforehand when it is as new as the file, else
// compressed here, and again when the file changes.
const compressed = new Map();
async function encoded(file, body, encoding) {
  const { mtimeMs, size } = await stat(file);
  const key = `${encoding}:${file}`;
  const known = compressed.get(key);
  if (known && known.mtimeMs === mtimeMs && known.size === size) return known.bytes;
  let bytes;
  try {
    const copy = compressedName(encoding, file);
    if ((await stat(copy)).mtimeMs >= mtimeMs) bytes = await readFile(copy);
  } catch {
    // no copy made beforehand
  }
  bytes ??= compress(encoding, body);
  compressed.set(key, { mtimeMs, size, bytes });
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
    const encoding = compressible.has(extension) ? chooseEncoding(request.headers['accept-encoding']) : undefined;
    // A file asked again is answered "not modified" while it is the same (a tag for each encoding).
    const { mtimeMs, size } = await stat(file);
    const tag = `"${size.toString(16)}-${Math.floor(mtimeMs).toString(16)}${encoding ? `-${encoding}` : ''}"`;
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
    if (encoding) {
      body = await encoded(file, body, encoding);
      headers['Content-Encoding'] = encoding;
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
