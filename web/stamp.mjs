// Finishes the built page: its PNG icons from the program's own icon code, the web app manifest,
// and the build's stamp, a digest of everything the page runs, in index.html (which names the
// files it loads by it) and in the service worker (which keeps that build for visits offline);
// then the Brotli copies of the text and the program that the server sends.
//   node web/stamp.mjs WEB_SOURCE_DIR PAGE_DIR ICON_PIXELS_DIR
// ICON_PIXELS_DIR holds icon-SIZE.rgba, the icon's RGBA rows (sortilex-icon-pixels).
import { createHash } from 'node:crypto';
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { compress, compressedName } from './serve.mjs';

export const iconSizes = [32, 192, 512];

// The CRC-32 of PNG chunks (ISO 3309).
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

// An opaque 8-bit RGB PNG of size by size RGBA pixels (the icon has no transparency).
export function encodePng(rgba, size) {
  const rows = Buffer.alloc(size * (1 + size * 4));
  for (let y = 0; y < size; ++y) {
    const row = y * (1 + size * 4);
    rows[row] = 0;  // no filter
    rgba.copy(rows, row + 1, 4 * y * size, 4 * (y + 1) * size);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits a channel
  header[9] = 6;  // RGBA: clear around the ball
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// Written beside, then moved over: a server never hands out half a file.
function writeWhole(path, bytes) {
  writeFileSync(path + '.new', bytes);
  renameSync(path + '.new', path);
}

export function stamp(sourceDir, pageDir, pixelsDir) {
  for (const size of iconSizes)
    writeWhole(join(pageDir, `icon-${size}.png`), encodePng(readFileSync(join(pixelsDir, `icon-${size}.rgba`)), size));
  const manifest = {
    name: 'Sortilex',
    short_name: 'Sortilex',
    description: 'Lotto draw histories analysed: frequencies, trends, gaps and patterns of the Florida Lotto 6/49 draws.',
    start_url: './',
    scope: './',
    display: 'standalone',
    orientation: 'any',
    background_color: '#000000',
    theme_color: '#000080',
    icons: iconSizes.filter((s) => s >= 192).map((s) => ({ src: `icon-${s}.png`, sizes: `${s}x${s}`, type: 'image/png' })),
  };
  writeWhole(join(pageDir, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

  const page = readFileSync(join(sourceDir, 'index.html'), 'utf8');
  const worker = readFileSync(join(sourceDir, 'sw.js'), 'utf8');
  const digest = createHash('sha256');
  for (const file of ['sortilex.js', 'sortilex.wasm', 'page.js', 'manifest.webmanifest', ...iconSizes.map((s) => `icon-${s}.png`)])
    digest.update(file).update(readFileSync(join(pageDir, file)));
  digest.update(page).update(worker);
  const build = digest.digest('hex').slice(0, 16);
  writeWhole(join(pageDir, 'sw.js'), worker.replaceAll('@BUILD@', build));
  writeWhole(join(pageDir, 'index.html'), page.replaceAll('@BUILD@', build));
  // The Brotli copies the server sends, made once here.
  for (const file of ['index.html', 'sw.js', 'manifest.webmanifest', 'page.js', 'sortilex.js', 'sortilex.wasm']) {
    const path = join(pageDir, file);
    writeWhole(compressedName('br', path), compress('br', readFileSync(path)));
  }
  return build;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [sourceDir, pageDir, pixelsDir] = process.argv.slice(2);
  if (!sourceDir || !pageDir || !pixelsDir) {
    console.error('usage: node web/stamp.mjs WEB_SOURCE_DIR PAGE_DIR ICON_PIXELS_DIR');
    process.exit(2);
  }
  stamp(sourceDir, pageDir, pixelsDir);
}
