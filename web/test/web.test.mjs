// The web page in Debian's Chromium: the same pictures as the headless desktop program at every
// step of the every-view and help-dialog scripts, the Evidence view computed after a frame that
// says so, draws kept across a reload and a restart, one copy a browser, an import through
// the page's button, and the Game menu.
//   SORTILEX_PAGE=build-web/page SORTILEX_HEADLESS=build/app/sortilex node --test web/test/
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePage } from '../serve.mjs';
import { readPng } from './png.mjs';
import { canvasPixels, clickScreen, execute, launch, open, ready, removeFolder, saved, temporaryFolder } from './browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = resolve(process.env.SORTILEX_PAGE || join(root, 'build-web/page'));
const headless = resolve(process.env.SORTILEX_HEADLESS || join(root, 'build/app/sortilex'));
const clock = '12:00:00.00';

// The script's lines, with a screenshot after each line that can change the screen.
function withScreenshots(script, folder) {
  const lines = [];
  let shots = 0;
  for (const line of readFileSync(script, 'utf8').split('\n')) {
    lines.push(line);
    if (/^(press|menu|ok|key|click)(\s|$)/.test(line.trim())) lines.push(`screenshot ${folder}/${String(++shots).padStart(3, '0')}.png`);
  }
  return lines;
}

// What the headless program prints and shows for the lines, one fresh data folder.
function runHeadless(lines, work) {
  const scriptFile = join(work, 'script.txt');
  writeFileSync(scriptFile, lines.join('\n') + '\n');
  return execFileSync(headless, ['--headless', '--script', scriptFile, '--data-dir', join(work, 'data'), '--clock', clock],
                      { encoding: 'utf8' });
}

// The page's frame has no minimise box (a page is never minimised): where the desktop draws the
// main window's box and the black line left of it (x 620..638 of the caption's rows 1..18), the
// page's caption runs on in its colour. Those pixels are compared with the caption's colour just
// left of them (x 619, where the centred caption text never reaches); every other pixel with the
// desktop's.
const minimiseBox = { left: 620, top: 1, right: 639, bottom: 19 };
function comparable(expected) {
  const pixel = (x, y) => 4 * (y * 640 + x);
  for (let y = minimiseBox.top; y < minimiseBox.bottom; ++y)
    if (expected.readUInt32BE(pixel(minimiseBox.left, y)) !== 0x000000ff) return expected;  // no box's line: nothing to change
  const wanted = Buffer.from(expected);
  for (let y = minimiseBox.top; y < minimiseBox.bottom; ++y)
    for (let x = minimiseBox.left; x < minimiseBox.right; ++x) expected.copy(wanted, pixel(x, y), pixel(minimiseBox.left - 1, y), pixel(minimiseBox.left - 1, y) + 4);
  return wanted;
}

function firstDifference(actual, expected) {
  for (let i = 0; i < actual.length; ++i)
    if (actual[i] !== expected[i]) {
      const pixel = i >> 2;
      return `first differing pixel at (${pixel % 640}, ${Math.floor(pixel / 640)})`;
    }
  return 'equal';
}

let server, url, work, profile, browser, page;

before(async () => {
  server = await servePage(pageDir);
  url = `http://127.0.0.1:${server.address().port}/`;
  work = temporaryFolder('web-test');
  profile = temporaryFolder('web-profile');
  browser = await launch(profile);
  page = await browser.newPage();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  removeFolder(work);
  removeFolder(profile);
});

describe('the canvas shows what the headless program shows', () => {
  for (const name of ['every-view', 'help-dialogs']) {
    test(name, async () => {
      const folder = join(work, name);
      execFileSync('mkdir', ['-p', folder]);
      const lines = withScreenshots(join(root, 'tests/scripted', `${name}.script`), folder);
      const expectedOutput = runHeadless(lines, folder);

      await open(page, `${url}?clock=${clock}`);
      let output = '';
      for (const [index, line] of lines.entries()) {
        const shot = /^screenshot (.*)$/.exec(line);
        if (!shot) {
          output += await execute(page, line);
          continue;
        }
        const expected = readPng(readFileSync(shot[1]));
        const actual = await canvasPixels(page);
        const wanted = comparable(expected.rgba);
        assert.ok(actual.equals(wanted), `${line} after "${lines[index - 1]}": ${firstDifference(actual, wanted)}`);
      }
      // The script's printing ends where the headless run closes the main window.
      assert.equal(output, expectedOutput.slice(0, output.length));
      assert.ok(expectedOutput.startsWith(output));
    });
  }
});

describe('the upload to the canvas', () => {
  test('a change to part of the screen sends only that part', async () => {
    await open(page, `${url}?clock=${clock}`);
    const sent = () => page.evaluate(() => window.sortilex.sortilexSentPixels);
    const before = await sent();
    // Tab moves the focus to the next button: its dotted frame and the last one's change.
    await execute(page, 'key Tab');
    const moved = (await sent()) - before;
    assert.ok(moved > 0, 'the moved focus was not sent');
    assert.ok(moved < (640 * 480) / 4, `${moved} pixels sent for a moved focus`);
    const expected = readPng(execFileSync(headless, ['--headless', '--data-dir', join(work, 'upload-data'), '--clock', clock],
                                          { input: `key Tab\nscreenshot ${join(work, 'upload.png')}\n` }) &&
                             readFileSync(join(work, 'upload.png')));
    assert.ok((await canvasPixels(page)).equals(comparable(expected.rgba)), 'the canvas differs from the headless screen');
  });
});

describe('the Evidence view in the page', () => {
  test('chosen with the keys, it shows a frame that says it is working, then its figures with no more input', async () => {
    const folder = join(work, 'evidence');
    execFileSync('mkdir', ['-p', folder]);
    runHeadless(['menu Evidence', `screenshot ${folder}/figures.png`], folder);
    const figures = readPng(readFileSync(join(folder, 'figures.png'))).rgba;

    await open(page, `${url}?clock=${clock}`);
    for (const key of ['F10', 'ArrowDown', 'ArrowDown']) await page.keyboard.press(key);  // About > Evidence...
    // Enter, and the canvas as the next frame shows it: the page computes the figures only at
    // the frame after that one.
    const working = Buffer.from(await page.evaluate(() => new Promise((resolve) => {
      const canvas = document.getElementById('sortilex');
      requestAnimationFrame(() => {
        const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        resolve(btoa(text));
      });
      for (const type of ['keydown', 'keyup']) document.dispatchEvent(new KeyboardEvent(type, { key: 'Enter', code: 'Enter' }));
    })), 'base64');
    const captionAndMenu = 640 * 38 * 4;
    assert.ok(working.subarray(0, captionAndMenu).equals(figures.subarray(0, captionAndMenu)), 'the view is open');
    assert.ok(!working.equals(figures), 'the first frame says it is working');

    let shown = working;
    for (let wait = 0; wait < 150 && !shown.equals(figures); ++wait) {
      await new Promise((r) => setTimeout(r, 100));
      shown = await canvasPixels(page);
    }
    assert.ok(shown.equals(figures), `the figures: ${firstDifference(shown, figures)}`);
  });
});

describe("the strip's downloads", () => {
  // The next file the browser finishes downloading into folder.
  async function nextDownload(folder, seen) {
    for (let wait = 0; wait < 100; ++wait) {
      const done = readdirSync(folder).filter((f) => !f.endsWith('.crdownload') && !seen.includes(f));
      if (done.length) return join(folder, done[0]);
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error('nothing was downloaded');
  }

  test('Save picture downloads the screen as a PNG and says so; Export draws the export text', async () => {
    const folder = join(work, 'downloads');
    if (!existsSync(folder)) mkdirSync(folder);
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    await open(page, `${url}?clock=${clock}`);
    await execute(page, 'press 1000');
    const screen = await canvasPixels(page);

    await page.click('#picture');
    const picture = await nextDownload(folder, []);
    assert.match(picture, /sortilex-\d{8}-\d{6}\.png$/);
    assert.ok(readPng(readFileSync(picture)).rgba.equals(screen));
    assert.match(await execute(page, 'dialog'), /The screen was saved as\nsortilex-\d{8}-\d{6}\.png/);
    await execute(page, 'ok');

    await page.click('#export');
    const exported = await nextDownload(folder, [picture.split('/').pop()]);
    assert.equal(readFileSync(exported, 'utf8'),
                 await page.evaluate(() => window.sortilex.ccall('sortilex_export', 'string', [], [])));
    assert.match(readFileSync(exported, 'utf8'), /^1988-05-07 15 17 30 42 44 49\n/);
  });
});

describe("the strip's table downloads", () => {
  test('each table downloads as the CSV that report prints; a ticket is typed, and a bad one is refused with its reason', async () => {
    const folder = join(work, 'tables');
    if (!existsSync(folder)) mkdirSync(folder);
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    await open(page, `${url}?clock=${clock}`);
    const printed = (words) =>
      execFileSync(headless, [...words, '--csv', '--data-dir', join(folder, 'data')], { encoding: 'utf8' });
    const downloaded = async (name) => {
      for (let wait = 0; wait < 100; ++wait) {
        if (existsSync(join(folder, name))) return readFileSync(join(folder, name), 'utf8');
        await new Promise((r) => setTimeout(r, 100));
      }
      throw new Error(`${name} was not downloaded`);
    };
    for (const what of ['pairs', 'shape', 'numbers']) {
      await page.select('#table', what);
      await page.click('#table-csv');
      assert.equal(await downloaded(`sortilex-${what}.csv`), printed(['report', what]));
    }
    await page.select('#table', 'check');
    await page.type('#ticket', '3, 8, 12, 15, 17, 20');
    await page.click('#table-csv');
    assert.equal(await downloaded('sortilex-check.csv'), printed(['check', '3', '8', '12', '15', '17', '20']));

    await page.evaluate(() => { document.getElementById('ticket').value = '3 8 12 15 17 50'; });
    await page.click('#table-csv');
    assert.equal(await page.$eval('#status', (e) => e.textContent),
                 'The table could not be made: cannot check the ticket 3 8 12 15 17 50 for Florida Lotto 6/49: ' +
                 '50 is not a number of this game, which draws from 1 to 49');
  });
});

describe('the archive in the browser', () => {
  const newest = () => execute(page, 'state').then((s) => Number(/archiveDrawCount=(\d+)/.exec(s)[1]));
  // Opens Data Entry on the draw after the newest and clicks six numbers on the canvas. Its
  // client area starts at (1, 39): a border of 1, then caption and menu bar of 18 and a line each.
  async function enterNextDraw(numbers) {
    for (const command of ['press 1006', 'press 1022', 'press 1020']) await execute(page, command);
    for (const n of numbers) await clickScreen(page, 1 + 60 + 41 * Math.floor((n - 1) / 7), 39 + 158 + 39 * ((n - 1) % 7));
    await execute(page, 'press 1000');
    await saved(page);
  }

  test('a second tab is told that Sortilex is open elsewhere and starts nothing', async () => {
    await open(page, url);
    const second = await browser.newPage();
    await second.goto(url, { waitUntil: 'load' });
    await second.waitForFunction(() => document.getElementById('notice').textContent !== '');
    const notice = await second.evaluate(() => document.getElementById('notice').textContent);
    assert.match(notice, /open in another tab/);
    assert.equal(await second.evaluate(() => typeof window.StartSortilex), 'undefined');
    await second.close();
  });

  test('Exit Program ends the copy, lets another tab start, and its start screen starts it again', async () => {
    await open(page, url);
    await execute(page, 'press 1010');
    const ended = await page.evaluate(() => ({
      text: document.getElementById('ended').innerText,
      shown: !document.getElementById('ended').hidden,
      canvas: document.getElementById('sortilex').getBoundingClientRect().width,
      focused: document.activeElement.id,
    }));
    assert.deepEqual({ ...ended, text: ended.text.trim() }, { text: 'Sortilex has ended.\n\nStart Sortilex', shown: true, canvas: 0, focused: 'start' });
    const second = await browser.newPage();
    await open(second, url);
    assert.match(await execute(second, 'windows'), /"Sortilex" 0 0 640 480/);
    await second.close();
    await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
    await ready(page);
    assert.match(await execute(page, 'windows'), /"Sortilex" 0 0 640 480/);
  });

  test('a save IndexedDB refuses shows the message box and keeps nothing', async () => {
    await open(page, url);
    const before = await newest();
    await page.evaluate(() => {
      window.sortilex.FS.syncfs = (populate, done) => done(new Error('the quota is used up'));
    });
    await enterNextDraw([1, 8, 15, 22, 29, 36]);
    const dialog = await execute(page, 'dialog');
    assert.match(dialog, /was not saved/);
    assert.match(dialog, /quota is used up/);
    assert.equal(await newest(), before);
    await open(page, url);
    assert.equal(await newest(), before);
  });

  test('a draw saved in Data Entry is there after a reload and a restart', async () => {
    await open(page, url);
    const before = await newest();
    await enterNextDraw([1, 8, 15, 22, 29, 36]);
    assert.equal(await newest(), before + 1);
    await open(page, url);
    assert.equal(await newest(), before + 1);
    await browser.close();
    browser = await launch(profile);
    page = await browser.newPage();
    await open(page, url);
    assert.equal(await newest(), before + 1);
    const exported = await page.evaluate(() => window.sortilex.ccall('sortilex_export', 'string', [], []));
    assert.match(exported, /\n1997-01-11  1  8 15 22 29 36\n$/);
  });

  // Imports a file through the strip's button and closes the message box with the keyboard.
  async function importFile(name, text) {
    const file = join(work, name);
    writeFileSync(file, text);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#import')]);
    await chooser.accept([file]);
    await page.waitForFunction(() => /mported/.test(window.sortilex.ccall('sortilex_execute', 'string', ['string'], ['dialog'])));
    await saved(page);
    const said = await execute(page, 'dialog');
    await page.keyboard.press('Enter');  // the page's keyboard goes to the program
    assert.match(await execute(page, 'dialog'), /no dialog is open/);
    return said;
  }

  test('Import draws reads the published lines and CSV, refuses all of a file with a wrong line, leaves PDFs to the desktop', async () => {
    await open(page, url);
    const before = await newest();
    assert.match(await importFile('new-draws.txt', '01/18/97 2-9-16-23-30-37\n01/25/97 3-10-17-24-31-38\n'),
                 /Imported 2 draws \(1997-01-18 to 1997-01-25\)/);
    assert.match(await importFile('more.csv', 'Date,A,B,C,D,E,F\n1997-02-01,4,11,18,25,32,39\n'),
                 /Imported 1 draw \(1997-02-01\)/);
    assert.match(await importFile('gap.txt', '1997-02-08 1 2 3 4 5 6\n1997-02-22 1 2 3 4 5 7\n'),
                 /gap.txt: .*line 2.*nothing was imported/s);
    assert.match(await importFile('record.pdf', '%PDF-1.4\n'), /record.pdf: a PDF is read by the desktop program/);
    assert.equal(await newest(), before + 3);
    await open(page, url);
    assert.equal(await newest(), before + 3);
  });
});

// Every game's draws in IndexedDB, and the storage's checks: a browser of its own, on a profile
// that starts empty (the built-in history alone).
describe('every game in the browser, and what it keeps', () => {
  let storageProfile, storage;
  before(async () => {
    storageProfile = temporaryFolder('web-storage');
    storage = await launch(storageProfile);
  });
  after(async () => {
    if (storage) await storage.close();
    removeFolder(storageProfile);
  });

  // A tab of the storage browser, with script run before the page's own on every load.
  async function tab(before) {
    const opened = await storage.newPage();
    if (before) await opened.evaluateOnNewDocument(before);
    return opened;
  }
  const drawCount = (t) => execute(t, 'state').then((s) => Number(/archiveDrawCount=(\d+)/.exec(s)[1]));
  const exportOf = (t) => t.evaluate(() => window.sortilex.ccall('sortilex_export', 'string', [], []));

  // Imports a file through the strip's button, the game of a CSV or list chosen first; what
  // the message box said, once closed.
  async function importThrough(t, name, text, game) {
    const file = join(work, name);
    writeFileSync(file, text);
    await t.bringToFront();
    if (game) await t.select('#game', game);
    const [chooser] = await Promise.all([t.waitForFileChooser(), t.click('#import')]);
    await chooser.accept([file]);
    await t.waitForFunction(() => /mported/.test(window.sortilex.ccall('sortilex_execute', 'string', ['string'], ['dialog'])));
    await saved(t);
    const said = await execute(t, 'dialog');
    await execute(t, 'ok');
    return said;
  }

  // The draws of a game's file as the program writes it (ID.draws: "SXGD", version, k, E, the
  // id's length and the id, the count, then each draw's year in two bytes, month, day, numbers
  // and extras), as "YYYY-MM-DD n n n n n n".
  async function heldDraws(t, id) {
    const bytes = Buffer.from(await t.evaluate((path) => Array.from(window.sortilex.FS.readFile(path)), `/sortilex/${id}.draws`));
    assert.equal(bytes.toString('latin1', 0, 4), 'SXGD');
    const size = bytes[6] + bytes[7];
    const lines = [];
    for (let i = 0, at = 13 + bytes[8]; i < bytes.readUInt32LE(9 + bytes[8]); ++i, at += 4 + size) {
      const date = `${bytes.readUInt16LE(at)}-${String(bytes[at + 2]).padStart(2, '0')}-${String(bytes[at + 3]).padStart(2, '0')}`;
      lines.push([date, ...bytes.subarray(at + 4, at + 4 + size)].join(' '));
    }
    return lines;
  }

  // Data Entry on the draw after the newest, six numbers clicked, Save: as the automation does it.
  // The wait polls on a timer: a tab in the background paints no frames.
  async function enterNextDraw(t, numbers) {
    for (const command of ['press 1006', 'press 1022', 'press 1020']) await execute(t, command);
    for (const n of numbers) await execute(t, `click ${60 + 41 * Math.floor((n - 1) / 7)} ${158 + 39 * ((n - 1) % 7)}`);
    await execute(t, 'press 1000');
    await t.waitForFunction(() => !window.sortilex.sortilexSaving, { polling: 50, timeout: 15000 });
    const dialog = await execute(t, 'dialog');
    if (!/no dialog is open/.test(dialog)) await execute(t, 'ok');
    // Back to the main window: Exit without Saving where the entry is still open, then Exit.
    if (/activeView=13 /.test(await execute(t, 'state'))) await execute(t, 'press 1017');
    if (!/activeView=0 /.test(await execute(t, 'state'))) await execute(t, 'press 1013');
    assert.match(await execute(t, 'state'), /activeView=0 /);
    return dialog;
  }

  test("a record's 6/49 and 6/53 rows and a CSV of the game chosen are all held after a reload", async () => {
    const page = await open(await tab(), url);
    const games = await page.evaluate(() => Array.from(document.querySelectorAll('#game option'), (o) => o.value));
    assert.deepEqual(games, ['florida-lotto-6-49', 'florida-lotto', 'florida-lotto-double-play']);
    const record = [
      '11/03/99   4 - 9 - 17 - 26 - 38 - 51   LOTTO',
      '10/30/99   2 - 11 - 19 - 33 - 44 - 53   LOTTO',
      '10/27/99   45 - 1 - 5 - 12 - 23 - 34   LOTTO',
      '01/18/97   2 - 9 - 16 - 23 - 30 - 37',
      '01/11/97   3 - 12 - 19 - 27 - 33 - 41',
    ].join('\n') + '\n';
    // The game chosen is for a CSV or a list: the record's rows go to their own games.
    const said = await importThrough(page, 'record.txt', record, 'florida-lotto-double-play');
    assert.match(said, /Imported 2 draws \(1997-01-11 to 1997-01-18\)/);
    assert.match(said, /Florida Lotto: imported 3 draws \(1999-10-27 to 1999-11-03\)/);
    const csv = 'Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n11/06/1999,53,8,14,22,31,40\n';
    assert.match(await importThrough(page, 'lotto.csv', csv, 'florida-lotto'), /Florida Lotto: imported 1 draw \(1999-11-06\)/);

    await open(page, url);
    assert.equal(await drawCount(page), 455);
    assert.match(await exportOf(page), /\n1997-01-11  3 12 19 27 33 41\n1997-01-18  2  9 16 23 30 37\n$/);
    assert.deepEqual(await heldDraws(page, 'florida-lotto'), [
      '1999-10-27 1 5 12 23 34 45', '1999-10-30 2 11 19 33 44 53', '1999-11-03 4 9 17 26 38 51', '1999-11-06 8 14 22 31 40 53',
    ]);
    assert.match(await importThrough(page, 'record.txt', record), /Florida Lotto: imported 0 draws; all 3 given are already held and the same/);
    await page.close();
  });

  test("Update says that the lottery's site cannot be read from the page, names the record and opens the import", async () => {
    const page = await tab();
    const asked = [];
    page.on('request', (request) => asked.push(request.url()));
    await open(page, url);
    const note = () => page.evaluate(() => {
      const shown = document.getElementById('update-note');
      return shown.hidden ? '' : shown.textContent.replace(/\s+/g, ' ');
    });
    assert.equal(await note(), '');
    await page.click('#update');
    assert.match(await note(), /does not let other sites' pages read its files/);
    assert.match(await note(), /https:\/\/files\.floridalottery\.com\/exptkt\/l6\.pdf/);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#update-import')]);
    await chooser.cancel();
    assert.equal(await note(), '');
    assert.deepEqual(asked.filter((address) => !address.startsWith(url)), []);
    await page.close();
  });

  test('no input is taken while a save is still pending, and what waited follows in order', async () => {
    const page = await open(await tab(), url);
    const before = await drawCount(page);
    // IndexedDB's answer held back until the test releases it.
    await page.evaluate(() => {
      const fs = window.sortilex.FS;
      const real = fs.syncfs;
      fs.syncfs = (populate, done) => { window.releaseSave = () => real.call(fs, populate, done); };
    });
    const buttons = await execute(page, 'buttons');
    const [, x, y, width, height] = /^1007 (\d+) (\d+) (\d+) (\d+) /m.exec(buttons).map(Number);
    // The Saturday after the newest draw held, as a line of the record.
    const newest = new Date(/(\d{4}-\d\d-\d\d) [^\n]*\n$/.exec(await exportOf(page))[1] + 'T00:00:00Z');
    const next = new Date(newest.getTime() + 7 * 86400000);
    const file = join(work, 'one.txt');
    writeFileSync(file, `${next.toISOString().slice(5, 7)}/${next.toISOString().slice(8, 10)}/${next.getUTCFullYear()} 5-12-18-24-31-45\n`);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#import')]);
    await chooser.accept([file]);
    await page.waitForFunction(() => window.releaseSave !== undefined);
    // Enter closes the message box the import will show; the click then opens Archives & Trend.
    await page.focus('#sortilex');
    await page.keyboard.press('Enter');
    await clickScreen(page, 1 + x + Math.floor(width / 2), 39 + y + Math.floor(height / 2));
    assert.match(await execute(page, 'state'), /activeView=0 /);
    assert.match(await execute(page, 'dialog'), /no dialog is open/);
    assert.equal(await drawCount(page), before);

    await page.evaluate(() => window.releaseSave());
    await saved(page);
    assert.equal(await drawCount(page), before + 1);
    assert.match(await execute(page, 'dialog'), /no dialog is open/);
    assert.match(await execute(page, 'state'), /activeView=[1-9]/);
    await page.close();
  });

  test('a read of IndexedDB that fails at load saves nothing, says so, and loses no draw', async () => {
    const first = await open(await tab(), url);
    const held = await exportOf(first);
    await first.close();
    const failing = await tab(() => {
      const open = IDBFactory.prototype.open;
      let failed = false;
      IDBFactory.prototype.open = function (...args) {
        if (failed) return open.apply(this, args);
        failed = true;
        throw new DOMException('the disk did not answer', 'UnknownError');
      };
    });
    await open(failing, url);
    const dialog = await execute(failing, 'dialog');
    assert.match(dialog, /could not be read \(the disk did not answer\)/);
    assert.match(dialog, /Nothing is saved/);
    assert.match(await failing.evaluate(() => document.getElementById('status').textContent), /could not be read/);
    // A save now (IndexedDB answers again) is refused and says why.
    const refusal = await failing.evaluate(() => new Promise((resolve) => {
      window.sortilex.FS.syncfs(false, (error) => resolve(error ? String(error.message) : 'saved'));
    }));
    assert.match(refusal, /have not been read, so nothing is saved over them/);
    await execute(failing, 'ok');
    // The start screen says why beside its button.
    assert.match(await failing.evaluate(() => document.getElementById('ended').textContent), /could not be read.*has ended/s);
    await failing.close();

    const after = await open(await tab(), url);
    assert.equal(await exportOf(after), held);
    await after.close();
  });

  test('two tabs without navigator.locks: a save over the other tab\'s is refused and said, no draw lost', async () => {
    const noLocks = () => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined, configurable: true });
    const one = await open(await tab(noLocks), url);
    const two = await open(await tab(noLocks), url);
    for (const t of [one, two])
      assert.match(await t.evaluate(() => document.getElementById('status').textContent), /cannot keep a second tab/);
    const before = await drawCount(one);

    assert.match(await enterNextDraw(one, [1, 8, 15, 22, 29, 36]), /no dialog is open/);
    const refused = await enterNextDraw(two, [2, 9, 16, 23, 30, 37]);
    assert.match(refused, /was not saved/);
    assert.match(refused, /another tab of this browser saved draws after this one read them/);
    assert.match(await enterNextDraw(one, [3, 10, 17, 24, 31, 38]), /no dialog is open/);
    assert.match(await enterNextDraw(two, [4, 11, 18, 25, 32, 39]), /another tab/);
    assert.equal(await drawCount(two), before);

    // Both at once: one is kept, the other refused, whichever IndexedDB takes first.
    await open(two, url);
    const both = await Promise.all([enterNextDraw(one, [5, 12, 19, 26, 33, 40]), enterNextDraw(two, [6, 13, 20, 27, 34, 41])]);
    assert.equal(both.filter((said) => /another tab/.test(said)).length, 1, both.join('\n'));

    const reloaded = await open(await tab(noLocks), url);
    assert.equal(await drawCount(reloaded), before + 3);
    const kept = (await exportOf(reloaded)).split('\n').slice(-4, -1).map((line) => line.slice(10).trim());
    assert.deepEqual(kept.slice(0, 2), ['1  8 15 22 29 36', '3 10 17 24 31 38']);
    assert.ok(['5 12 19 26 33 40', '6 13 20 27 34 41'].includes(kept[2]), kept[2]);
    for (const t of [one, two, reloaded]) await t.close();
  });
});

describe('the Game menu in the page', () => {
  // The draws of the 53-number game as the desktop program keeps them (florida-lotto.draws), put
  // in the page's data folder and copied into IndexedDB, as an import of them would leave it.
  async function holdFloridaLotto() {
    const folder = join(work, 'game-menu');
    mkdirSync(folder, { recursive: true });
    const lines = join(folder, 'lines.txt');
    writeFileSync(lines, '1999-10-27 3 9 21 33 40 52\n1999-10-30 1 2 3 4 5 53\n');
    execFileSync(headless, ['--data-dir', join(folder, 'data'), 'import', lines, '--game', 'florida-lotto']);
    const bytes = [...readFileSync(join(folder, 'data', 'florida-lotto.draws'))];
    await page.evaluate((b) => new Promise((done, fail) => {
      window.sortilex.FS.writeFile('/sortilex/florida-lotto.draws', new Uint8Array(b));
      window.sortilex.FS.syncfs(false, (error) => (error ? fail(error) : done()));
    }), bytes);
  }

  test('lists the games once a second one holds draws, shows the one chosen and reopens on it', async () => {
    await open(page, url);
    assert.doesNotMatch(await execute(page, 'menu-items'), /popup "Game"/);
    // The draws the tests above saved come after the built-in history's 1997-01-04.
    // The page's title names the game (the strip's code writes it).
    assert.match(await page.title(), /Florida Lotto 6\/49/);
    await holdFloridaLotto();
    await open(page, url);
    assert.match(await execute(page, 'menu-items'),
                 /popup "Game"\n1300 enabled checked "Florida Lotto 6\/49"\n1301 enabled "Florida Lotto"\n1302 grey "Florida Lotto Double Play"\nend\n/);
    assert.equal(await execute(page, 'game florida-lotto'), '');
    assert.match(await execute(page, 'windows'), /^"Sortilex - Florida Lotto - newest draw 1999-10-30" 0 0 640 480\n/);
    // The page's title and the canvas's name follow the Game menu.
    assert.deepEqual(await namesOfTheGame(), ['Sortilex: Florida Lotto', 'Sortilex, Florida Lotto']);
    // The open view's table is the report of the game shown.
    assert.equal(await execute(page, 'menu Evidence'), '');
    const shown = JSON.parse(await page.evaluate(() => window.sortilex.ccall('sortilex_view_table', 'string', [], [])));
    assert.match(shown.table.title, /^Evidence: the held draws beside a fair draw of six of 1\.\.53 \(2 draws, 1999-10-27 to 1999-10-30\)/);
    assert.equal(await execute(page, 'press Exit'), '');
    // The choice is kept in the data folder (and so in IndexedDB): the next visit opens on it.
    assert.match(await page.evaluate(() => window.sortilex.FS.readFile('/sortilex/settings.conf', { encoding: 'utf8' })),
                 /^sortilex-settings 1\ngame\tflorida-lotto\n/);
    await keep();
    await open(page, url);
    assert.match(await execute(page, 'windows'), /^"Sortilex - Florida Lotto - newest draw 1999-10-30" 0 0 640 480\n/);
    assert.deepEqual(await namesOfTheGame(), ['Sortilex: Florida Lotto', 'Sortilex, Florida Lotto']);
    assert.equal(await execute(page, 'game florida-lotto-6-49'), '');
    assert.deepEqual(await namesOfTheGame(), ['Sortilex: Florida Lotto 6/49', 'Sortilex, Florida Lotto 6/49']);
    await keep();
  });

  // The page's title and the canvas's name.
  function namesOfTheGame() {
    return page.evaluate(() => [document.title, document.getElementById('sortilex').getAttribute('aria-label')]);
  }
  // What the program wrote in its data folder copied into IndexedDB.
  function keep() {
    return page.evaluate(() => new Promise((done, fail) => {
      window.sortilex.FS.syncfs(false, (error) => (error ? fail(error) : done()));
    }));
  }
  const status = () => page.evaluate(() => document.getElementById('status').textContent);

  test('?game=ID opens on that game; an id that cannot be shown is said, and the page opens as without it', async () => {
    await open(page, url + '?game=florida-lotto');
    assert.match(await execute(page, 'windows'), /^"Sortilex - Florida Lotto - newest draw 1999-10-30" 0 0 640 480\n/);
    assert.deepEqual(await namesOfTheGame(), ['Sortilex: Florida Lotto', 'Sortilex, Florida Lotto']);
    assert.match(await execute(page, 'state'), / game=florida-lotto\n$/);
    assert.equal(await status(), '');

    // Florida Lotto chosen last (the address's game is not a choice): an unknown game opens on
    // it, and the strip says why.
    assert.match(await page.evaluate(() => window.sortilex.FS.readFile('/sortilex/settings.conf', { encoding: 'utf8' })),
                 /^sortilex-settings 1\ngame\tflorida-lotto-6-49\n/);
    assert.equal(await execute(page, 'game florida-lotto-6-49'), '');
    assert.equal(await execute(page, 'game florida-lotto'), '');
    await keep();
    await open(page, url + '?game=no-such-game');
    assert.match(await execute(page, 'windows'), /^"Sortilex - Florida Lotto - newest draw 1999-10-30" 0 0 640 480\n/);
    assert.match(await status(), /^The game no-such-game of the page's address cannot be shown: there is no game 'no-such-game'; the games are florida-lotto-6-49, /);
    // The Double Play holds no draw here: said, and the game chosen last is shown.
    await open(page, url + '?game=florida-lotto-double-play');
    assert.match(await status(), /^The game florida-lotto-double-play of the page's address cannot be shown: Florida Lotto Double Play holds no draw yet/);
    assert.deepEqual(await namesOfTheGame(), ['Sortilex: Florida Lotto', 'Sortilex, Florida Lotto']);
    await open(page, url + '?game=');
    assert.match(await status(), /^The page's address cannot be followed: --game needs a game's id/);

    assert.equal(await execute(page, 'game florida-lotto-6-49'), '');
    await keep();
    await open(page, url + '?game=florida-lotto-6-49');
    assert.deepEqual(await namesOfTheGame(), ['Sortilex: Florida Lotto 6/49', 'Sortilex, Florida Lotto 6/49']);
    assert.doesNotMatch(await execute(page, 'state'), /game=/);
    assert.equal(await status(), '');
  });
});
