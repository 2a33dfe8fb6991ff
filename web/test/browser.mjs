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

// Opens (or reloads) the page and waits for the program's first frame.
export async function open(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await ready(page);
  return page;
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
