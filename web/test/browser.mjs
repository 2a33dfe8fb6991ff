// Debian's Chromium, headless, on a profile of its own, against the page served on 127.0.0.1.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const chromium = process.env.SORTILEX_CHROMIUM || '/usr/lib/chromium/chromium';

export function temporaryFolder(name) {
  return mkdtempSync(join(tmpdir(), `sortilex-${name}-`));
}

export function removeFolder(path) {
  rmSync(path, { recursive: true, force: true });
}

export async function launch(profile) {
  const args = ['--no-first-run', '--no-default-browser-check', '--disable-gpu', '--force-color-profile=srgb'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args,
    defaultViewport: { width: 1400, height: 1100 },
  });
}

// Opens (or reloads) the page and waits for the program's first frame. A tab closed just before
// may hold the single-copy lock a moment longer (a busy machine): the page is then loaded again.
export async function open(page, url) {
  for (let attempt = 1; ; ++attempt) {
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => (window.sortilex !== undefined && window.sortilexFirstFrame !== undefined) ||
                                     /open in another tab/.test(document.getElementById('notice').textContent),
                               { timeout: 15000, polling: 50 });
    if (await page.evaluate(() => window.sortilexFirstFrame !== undefined)) return page;
    if (attempt === 50) throw new Error('another tab kept the single-copy lock');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

export async function ready(page) {
  await page.waitForFunction(() => window.sortilex !== undefined && window.sortilexFirstFrame !== undefined,
                             { timeout: 15000 });
}

// One line of the automation's script language; what it prints.
export function execute(page, line) {
  return page.evaluate((l) => window.sortilex.ccall('sortilex_execute', 'string', ['string'], [l]), line);
}

// The canvas's 640 by 480 RGBA bytes.
export async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('sortilex');
    const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// Waits until no save is waiting for IndexedDB.
export async function saved(page) {
  await page.waitForFunction(() => !window.sortilex.sortilexSaving, { timeout: 15000 });
}

// A mouse click on a screen pixel, through the canvas as the page scales it.
export async function clickScreen(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('sortilex').getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / 640 };
  });
  await page.mouse.click(box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale);
}
