// The page as people use it, in Debian's Chromium: fitted to windows of every shape (taps and
// clicks land on the pixel under them), the keyboard's way out of the canvas and through the
// strip, the open view's figures in the accessibility tree, the view's table as CSV, the icons
// and the manifest, the files served compressed, and the page kept for visits offline with a new
// build taken on the next visit.
//   SORTILEX_PAGE=build-web/page SORTILEX_HEADLESS=build/app/sortilex node --test web/test/page.test.mjs
// SORTILEX_SCREENSHOTS=DIR keeps the screenshots of each size there.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { get } from 'node:http';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { servePage } from '../serve.mjs';
import { stamp } from '../stamp.mjs';
import { readPng } from './png.mjs';
import { execute, launch, open, removeFolder, temporaryFolder } from './browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = resolve(process.env.SORTILEX_PAGE || join(root, 'build-web/page'));
const headless = resolve(process.env.SORTILEX_HEADLESS || join(root, 'build/app/sortilex'));
const iconExport = resolve(dirname(headless), '../sortilex-icon-export');
const shots = process.env.SORTILEX_SCREENSHOTS;

let server, url, work, profile, browser, page;

before(async () => {
  server = await servePage(pageDir);
  url = `http://127.0.0.1:${server.address().port}/`;
  work = temporaryFolder('page-test');
  profile = temporaryFolder('page-profile');
  browser = await launch(profile);
  page = await browser.newPage();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  removeFolder(work);
  removeFolder(profile);
});

// What the headless program prints for `sortilex ARGS` over a fresh data folder.
function sortilex(...args) {
  return execFileSync(headless, [...args, '--data-dir', join(work, 'fresh-data')], { encoding: 'utf8' });
}

// The main window's buttons: id, and centre on the screen (its client area starts at (1, 39)).
async function mainButtons() {
  const listed = await execute(page, 'buttons');
  return [...listed.matchAll(/^(\d+) (\d+) (\d+) (\d+) (\d+) "([^"]*)"$/gm)].map((m) => ({
    id: Number(m[1]),
    name: m[6],
    x: 1 + Number(m[2]) + Math.floor(Number(m[4]) / 2),
    y: 39 + Number(m[3]) + Math.floor(Number(m[5]) / 2),
  }));
}

const activeView = async () => Number(/activeView=(\d+)/.exec(await execute(page, 'state'))[1]);

describe('the page fits the window', () => {
  const sizes = [
    { width: 1280, height: 800, touch: false },
    { width: 800, height: 600, touch: false },
    { width: 390, height: 844, touch: true },
    { width: 844, height: 390, touch: true },
  ];
  for (const size of sizes) {
    test(`${size.width} by ${size.height}${size.touch ? ' with touch' : ''}: all of it in view, each main button opens its view`, async () => {
      await page.setViewport({ width: size.width, height: size.height, hasTouch: size.touch, isMobile: size.touch,
                               deviceScaleFactor: size.touch ? 3 : 1 });
      await open(page, url);
      const box = await page.evaluate(() => {
        const r = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
        return { canvas: r('sortilex'), strip: r('strip'), scrollWidth: document.documentElement.scrollWidth };
      });
      if (shots) {
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, `page-${size.width}x${size.height}.png`) });
      }
      // The screen and the strip, whole, inside the window; nothing to scroll sideways.
      assert.ok(box.canvas.left >= 0 && box.canvas.right <= size.width, JSON.stringify(box));
      assert.ok(box.canvas.top >= 0 && box.strip.bottom <= size.height, JSON.stringify(box));
      assert.ok(box.scrollWidth <= size.width, JSON.stringify(box));
      // The largest scale that fits: a whole factor unless it leaves more than a tenth unused.
      const fits = Math.min(size.width / 640, (size.height - box.strip.height) / 480);
      const scale = box.canvas.width / 640;
      assert.ok(scale <= fits + 1e-9 && scale >= Math.min(fits, Math.floor(fits) >= 0.9 * fits ? Math.floor(fits) : fits) - 1 / 3,
                `scale ${scale} where ${fits} fits`);
      if (size.width === 1280) assert.ok(scale > 1.5, `1280 by 800 scales by ${scale}, not by 1`);

      // A press at the centre of each main button (a tap with touch) opens its view.
      const buttons = (await mainButtons()).filter((b) => b.id >= 1000 && b.id <= 1009);
      assert.equal(buttons.length, 10);
      for (const button of buttons) {
        const at = { x: box.canvas.left + (button.x + 0.5) * scale, y: box.canvas.top + (button.y + 0.5) * scale };
        if (size.touch) await page.touchscreen.tap(at.x, at.y);
        else await page.mouse.click(at.x, at.y);
        assert.equal(await activeView(), button.id - 999, `${button.name} at (${at.x}, ${at.y})`);
        await execute(page, 'press Exit');
        assert.equal(await activeView(), 0);
      }
    });
  }

  test('turned from portrait to landscape, the screen fits again', async () => {
    await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
    await open(page, url);
    const portrait = await page.evaluate(() => document.getElementById('sortilex').getBoundingClientRect().width);
    await page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
    // The page fits itself on the window's resize event, which follows the turn a moment later.
    await page.waitForFunction((before) => document.getElementById('sortilex').getBoundingClientRect().width > before,
                               { timeout: 5000 }, portrait).catch(() => {});
    const landscape = await page.evaluate(() => {
      const canvas = document.getElementById('sortilex').getBoundingClientRect();
      return { width: canvas.width, bottom: document.getElementById('strip').getBoundingClientRect().bottom };
    });
    assert.ok(portrait <= 390 && landscape.width > portrait && landscape.bottom <= 390, JSON.stringify({ portrait, landscape }));
  });

  test('a tap just off the system box opens the system menu, which offers Close without a key and no Minimize', async () => {
    await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
    await open(page, `${url}?clock=12:00:00.00`);
    const canvas = await page.evaluate(() => document.getElementById('sortilex').getBoundingClientRect().toJSON());
    const scale = canvas.width / 640;
    // Screen pixel (24, 10): five pixels right of the 18-pixel system box, on the caption.
    await page.touchscreen.tap(canvas.left + 24.5 * scale, canvas.top + 10.5 * scale);
    // The popup's items: a press on its only item, Close, ends the program.
    await page.touchscreen.tap(canvas.left + 20 * scale, canvas.top + 29 * scale);
    await page.waitForFunction(() => !document.getElementById('ended').hidden);
  });
});

describe('the keyboard', () => {
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);

  test('F6 leaves the canvas for the strip, Tab walks the strip, F6 comes back; the canvas shows its focus', async () => {
    await page.setViewport({ width: 1280, height: 800 });
    await open(page, url);
    assert.equal(await focused(), 'sortilex');
    await page.keyboard.press('F6');
    assert.equal(await focused(), 'import');
    const order = [];
    for (let i = 0; i < 6; ++i) {
      await page.keyboard.press('Tab');
      order.push(await focused());
    }
    assert.deepEqual(order, ['game', 'update', 'export', 'picture', 'A', 'table']);  // Export view is off in the main window
    await page.keyboard.press('F6');
    assert.equal(await focused(), 'sortilex');
    const ring = await page.evaluate(() => getComputedStyle(document.getElementById('sortilex')).outlineWidth);
    assert.equal(ring, '3px');
    // Keys in the strip are the strip's: Enter there did not reach the program.
    assert.match(await execute(page, 'dialog'), /no dialog is open/);
  });

  test("Tab on the program's last button moves on to the strip; until then Tab is the program's", async () => {
    await open(page, url);
    const buttons = await mainButtons();
    let tabs = 0;
    while ((await focused()) === 'sortilex' && tabs <= buttons.length + 1) {
      await page.keyboard.press('Tab');
      ++tabs;
    }
    assert.equal(await focused(), 'import');
    assert.equal(tabs, buttons.length + 1);  // onto each of the buttons, then out
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await focused(), 'sortilex');
  });
});

describe('the open view for assistive technology', () => {
  // The accessibility tree's nodes, depth first.
  function nodes(tree, out = []) {
    out.push(tree);
    for (const child of tree.children || []) nodes(child, out);
    return out;
  }
  const tree = async () => nodes(await page.accessibility.snapshot({ interestingOnly: false }));
  const text = (node) => nodes(node).filter((n) => n.role === 'StaticText').map((n) => n.name).join(' ');

  test('the canvas is named and described, the controls are labelled', async () => {
    await page.setViewport({ width: 1280, height: 800 });
    await open(page, url);
    const all = await tree();
    const canvas = all.find((n) => n.role === 'application');
    assert.equal(canvas.name, 'Sortilex, Florida Lotto 6/49');
    assert.match(canvas.description, /Press F6 to leave it/);
    const named = all.filter((n) => n.role === 'button').map((n) => n.name);
    for (const name of ['Import draws from a file', 'Export the draws as text', "Export the open view's table as CSV",
                        'Save a picture of the screen'])
      assert.ok(named.includes(name), `${name} among ${named}`);
    assert.equal(await page.title(), 'Sortilex: Florida Lotto 6/49');
  });

  test("the open view's table is report's table, kept in step with the view and announced", async () => {
    await open(page, url);
    await execute(page, 'press 1000');
    await page.waitForFunction(() => document.querySelector('#view-table caption') !== null);
    let all = await tree();
    const table = all.find((n) => n.role === 'table');
    assert.match(table.name, /^Frequency Analyzer: times each number was drawn in each period/);
    const rows = nodes(table).filter((n) => n.role === 'row');
    assert.equal(rows.length, 50);  // the headings, then 1..49
    const headings = nodes(rows[0]).filter((n) => n.role === 'columnheader').map((n) => n.name);
    const csv = sortilex('report', 'frequency', '--csv').split('\r\n');
    assert.equal(headings.length, csv[0].split(',').length);
    assert.deepEqual(headings.slice(0, 3), ['Number', '4 years', '2 years']);
    const first = nodes(rows[1]).filter((n) => n.role === 'rowheader' || n.role === 'cell').map((n) => text(n));
    assert.deepEqual(first, csv[1].split(','));
    const said = all.find((n) => n.name && /^Frequency Analyzer: its figures/.test(n.name));
    assert.ok(said, 'the live region says which view opened');

    await execute(page, 'press Exit');
    await execute(page, 'press 1008');
    await page.waitForFunction(() => /number 1,/.test(document.querySelector('#view-table caption')?.textContent || ''));
    await execute(page, 'press 1016');  // Number UP
    await page.waitForFunction(() => /number 2,/.test(document.querySelector('#view-table caption')?.textContent || ''));
    all = await tree();
    assert.match(all.find((n) => n.role === 'table').name, /^Skipping Habit Table: number 2, /);
    const live = await page.evaluate(() => document.getElementById('announce').getAttribute('aria-live'));
    assert.equal(live, 'polite');
  });

  test("Export view downloads the open view's table as report writes it", async () => {
    const folder = join(work, 'downloads');
    mkdirSync(folder, { recursive: true });
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    await open(page, url);
    await execute(page, 'press 1003');  // the 'OVERDUE' Chart
    await page.waitForFunction(() => !document.getElementById('view-csv').disabled);
    await page.click('#view-csv');
    let file;
    for (let wait = 0; wait < 100 && !file; ++wait) {
      file = readdirSync(folder).find((f) => f === 'sortilex-overdue.csv');
      if (!file) await new Promise((r) => setTimeout(r, 100));
    }
    assert.ok(file, 'sortilex-overdue.csv was downloaded');
    assert.equal(readFileSync(join(folder, file), 'utf8'), sortilex('report', 'overdue', '--csv'));
    // The keyboard went back to the program with the mouse's press.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'sortilex');
  });
});

describe('installable and served compressed', () => {
  // One request to the test's server: status, headers and the body as sent.
  function fetchRaw(path, encoding = 'gzip', more = {}) {
    return new Promise((resolveFetch, reject) => {
      get(`${url}${path}`, { headers: { 'Accept-Encoding': encoding, ...more } }, (response) => {
        const parts = [];
        response.on('data', (p) => parts.push(p));
        response.on('end', () => resolveFetch({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
      }).on('error', reject);
    });
  }

  test('each file with its type, text and the program compressed, the build kept for good, the rest asked again', async () => {
    const build = /name="sortilex-build" content="([0-9a-f]+)"/.exec(readFileSync(join(pageDir, 'index.html'), 'utf8'))[1];
    const cases = [
      ['', 'text/html; charset=utf-8', 'gzip', 'no-cache', 'index.html'],
      [`sortilex.wasm?build=${build}`, 'application/wasm', 'gzip', 'public, max-age=31536000, immutable', 'sortilex.wasm'],
      [`sortilex.js?build=${build}`, 'text/javascript; charset=utf-8', 'gzip', 'public, max-age=31536000, immutable', 'sortilex.js'],
      [`page.js?build=${build}`, 'text/javascript; charset=utf-8', 'gzip', 'public, max-age=31536000, immutable', 'page.js'],
      ['sw.js', 'text/javascript; charset=utf-8', 'gzip', 'no-cache', 'sw.js'],
      ['manifest.webmanifest', 'application/manifest+json', 'gzip', 'no-cache', 'manifest.webmanifest'],
      ['icon-192.png', 'image/png', undefined, 'no-cache', 'icon-192.png'],
    ];
    for (const [path, type, encoding, cache, file] of cases) {
      const got = await fetchRaw(path);
      assert.equal(got.status, 200, path);
      assert.equal(got.headers['content-type'], type, path);
      assert.equal(got.headers['content-encoding'], encoding, path);
      assert.equal(got.headers['cache-control'], cache, path);
      const body = encoding ? gunzipSync(got.body) : got.body;
      assert.ok(body.equals(readFileSync(join(pageDir, file))), path);
    }
    // Brotli to a client that takes it (as Chromium asks on 127.0.0.1), gzip to one that takes
    // only that or refuses Brotli, and the bytes as they are to one that takes neither, each
    // under a tag of its own.
    const wasm = readFileSync(join(pageDir, 'sortilex.wasm'));
    const encodings = [
      ['gzip, deflate, br, zstd', 'br', brotliDecompressSync],
      ['br;q=0, gzip;q=0.8', 'gzip', gunzipSync],
      ['*', 'br', brotliDecompressSync],
      ['deflate, zstd', undefined, (body) => body],
    ];
    const tags = new Set();
    for (const [accepted, encoding, decode] of encodings) {
      const got = await fetchRaw(`sortilex.wasm?build=${build}`, accepted);
      assert.equal(got.headers['content-encoding'], encoding, accepted);
      assert.equal(got.headers.vary, 'Accept-Encoding', accepted);
      assert.ok(decode(got.body).equals(wasm), accepted);
      tags.add(got.headers.etag);
    }
    assert.equal(tags.size, 3);
    // A client that takes no gzip gets the bytes as they are, under a tag of their own.
    const plain = await fetchRaw('', 'identity');
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.ok(plain.body.equals(readFileSync(join(pageDir, 'index.html'))));
    // Asked again with its tag, a file that has not changed is not sent again; with the other
    // encoding's tag it is.
    const gzipped = await fetchRaw('');
    assert.notEqual(gzipped.headers.etag, plain.headers.etag);
    const again = await fetchRaw('', 'gzip', { 'If-None-Match': gzipped.headers.etag });
    assert.deepEqual([again.status, again.body.length], [304, 0]);
    const other = await fetchRaw('', 'gzip', { 'If-None-Match': plain.headers.etag });
    assert.equal(other.status, 200);
  });

  test("the manifest's icons are the program's icon at 192 and 512 pixels", async () => {
    const manifest = JSON.parse(readFileSync(join(pageDir, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'Sortilex');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.start_url, './');
    assert.deepEqual(manifest.icons.map((i) => [i.src, i.sizes]), [['icon-192.png', '192x192'], ['icon-512.png', '512x512']]);
    for (const size of [32, 192, 512]) {
      const icon = readPng(readFileSync(join(pageDir, `icon-${size}.png`)));
      assert.equal(icon.width, size);
      // The desktop's icon exporter, the same drawing code built natively, draws the same pixels.
      const desktop = join(work, `icon-${size}.png`);
      execFileSync(iconExport, [String(size), desktop]);
      assert.ok(readPng(readFileSync(desktop)).rgba.equals(icon.rgba), `icon-${size}.png`);
    }
    await open(page, url);
    await page.waitForSelector('link[rel=manifest]');
    const head = await page.evaluate(() => ({
      icon: document.querySelector('link[rel=icon]').getAttribute('href'),
      manifest: document.querySelector('link[rel=manifest]').getAttribute('href'),
      description: document.querySelector('meta[name=description]').content,
    }));
    assert.deepEqual([head.icon, head.manifest], ['icon-32.png', 'manifest.webmanifest']);
    assert.match(head.description, /Florida Lotto 6\/49/);
  });
});

describe('offline', () => {
  let site, siteServer, siteUrl, siteProfile, siteBrowser, sitePage;
  const build = () => sitePage.evaluate(() => document.querySelector('meta[name="sortilex-build"]').content);

  before(async () => {
    site = join(work, 'site');
    cpSync(pageDir, site, { recursive: true });
    siteServer = await servePage(site);
    siteUrl = `http://127.0.0.1:${siteServer.address().port}/`;
    siteProfile = temporaryFolder('offline-profile');
    siteBrowser = await launch(siteProfile);
    sitePage = await siteBrowser.newPage();
  });
  after(async () => {
    if (siteBrowser) await siteBrowser.close();
    if (siteServer) siteServer.close();
    removeFolder(siteProfile);
  });

  function stop() {
    return new Promise((done) => {
      siteServer.close(done);
      siteServer.closeAllConnections();
    });
  }

  // Once the service worker has kept the page's build.
  async function kept() {
    await sitePage.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      if (!registration || !registration.active) return false;
      const build = document.querySelector('meta[name="sortilex-build"]').content;
      const cache = await caches.open('sortilex-' + build);
      return (await cache.keys()).length >= 6;
    }, { timeout: 20000, polling: 200 });
  }

  test('after one visit the page opens with the server stopped', async () => {
    await open(sitePage, siteUrl);
    await kept();
    await stop();
    await open(sitePage, siteUrl);
    assert.match(await execute(sitePage, 'windows'), /"Sortilex" 0 0 640 480/);
    await execute(sitePage, 'press 1000');
    assert.equal(Number(/activeView=(\d+)/.exec(await execute(sitePage, 'state'))[1]), 1);
  });

  test('a new build is taken on the next visit, and the page says so', async () => {
    const old = await build();
    // Another build: its page script changed, stamped again.
    writeFileSync(join(site, 'page.js'), readFileSync(join(site, 'page.js'), 'utf8') + '\n// the next build\n');
    const next = stamp(join(root, 'web'), site, resolve(pageDir, '../icon-pixels'));
    assert.notEqual(next, old);
    siteServer = await servePage(site, Number(new URL(siteUrl).port));
    await open(sitePage, siteUrl);
    assert.equal(await build(), next);
    assert.match(await sitePage.evaluate(() => document.getElementById('status').textContent), /updated since your last visit/);
    const loaded = await sitePage.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name)
      .filter((name) => /sortilex\.(js|wasm)\?build=/.test(name)));
    assert.ok(loaded.length === 2 && loaded.every((name) => name.endsWith(next)), loaded.join(' '));
    // And this build in turn is what opens offline.
    await kept();
    await stop();
    await open(sitePage, siteUrl);
    assert.equal(await build(), next);
  });
});
