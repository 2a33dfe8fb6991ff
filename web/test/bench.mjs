// The web page's figures, each beside its floor or its goal, measured in this run: the weight
// of what a visit downloads (every file the page and its service worker fetch, as sent), the
// first frame after navigation (cold: a new profile; and on reload, from the service worker),
// and every view's paint with its pixels put on the canvas beside the page's own floor, one
// putImageData of the whole unchanged frame.
//   node web/test/bench.mjs PAGE_DIR [--csv] [--quick] [--filter TEXT]
// --csv prints rows as sortilex_bench does (without its header); the exit code is 1 when a
// figure misses its goal (never with --quick).
import { basename } from 'node:path';
import { servePage } from '../serve.mjs';
import { execute, launch, open, removeFolder, temporaryFolder } from './browser.mjs';

const pageDir = process.argv[2];
const flags = process.argv.slice(3);
const csv = flags.includes('--csv');
const quick = flags.includes('--quick');
const filterAt = flags.indexOf('--filter');
const filter = filterAt >= 0 ? flags[filterAt + 1] : '';

const kPaintGoal = 2;            // a paint with its upload beside one upload of the whole frame
const kWeightGoalKilobytes = 250;
const kColdGoalMillis = 300;
const kReloadGoalMillis = 150;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const n = sorted.length;
  return n % 2 ? sorted[(n - 1) / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
};
const figures = [];
// A figure with a floor is held to goal times it; without one, goal bounds the figure itself.
const figure = (name, measured, floor, goal, unit, floorName = '') => {
  if (filter && !name.includes(filter)) return;
  const ratio = floor ? measured / floor : undefined;
  const holds = goal === undefined ? undefined : floor ? ratio <= goal : measured <= goal;
  figures.push({ name, measured, floor, ratio, goal, holds, unit, floorName });
};

// Every file a visit fetches (the page, and its service worker as it keeps the build for visits
// offline), as the server sends it to Chromium: the bytes of its body in the encoding the
// browser took (Brotli for text and the program; the PNGs as they are).
const sent = new Map();
const server = await servePage(pageDir, 0, (address, bytes) => {
  const path = address.replace(/\?.*$/, '');
  if (!sent.has(path)) sent.set(path, bytes);
});
const url = `http://127.0.0.1:${server.address().port}/`;
const firstFrame = (page) => page.evaluate(() => window.sortilexFirstFrame);
// Once the service worker has kept the build: the reload is taken from it, as a next visit is.
const kept = (page) => page.waitForFunction(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  if (!registration || !registration.active) return false;
  const build = document.querySelector('meta[name="sortilex-build"]').content;
  return (await (await caches.open('sortilex-' + build)).keys()).length >= 6;
}, { timeout: 30000, polling: 100 });

const cold = [];
const reload = [];
for (let run = 0; run < (quick ? 1 : 5); ++run) {
  const profile = temporaryFolder('bench-profile');
  const browser = await launch(profile);
  const page = await browser.newPage();
  await open(page, url);
  cold.push(await firstFrame(page));
  await kept(page);
  await open(page, url);
  reload.push(await firstFrame(page));
  await browser.close();
  removeFolder(profile);
}
const weight = [...sent.values()].reduce((sum, bytes) => sum + bytes, 0);
figure(`browser:weight:${[...sent.keys()].map((p) => basename(p) || 'index.html').sort().join('+')}`, weight / 1024,
       undefined, kWeightGoalKilobytes, 'kB');
figure('browser:first-frame:cold', median(cold) * 1000, undefined, kColdGoalMillis * 1000, 'us');
figure('browser:first-frame:reload', median(reload) * 1000, undefined, kReloadGoalMillis * 1000, 'us');

// How each view is reached from the main window, by the names of the desktop's benchmark.
const views = [
  ['MainWindow', []], ['FrequencyAnalyzer', ['open FrequencyAnalyzer']], ['RegressionAnalyzer', ['open RegressionAnalyzer']],
  ['ConjunctionAnalyzer', ['open ConjunctionAnalyzer']], ['OverdueChart', ['open OverdueChart']],
  ['FrequencyChartSelector', ['open FrequencyChartSelector']], ['Patterns', ['open Patterns']],
  ['DataEntrySelector', ['open DataEntrySelector']], ['TrendGraphSelector', ['open TrendGraphSelector']],
  ['SkippingHabit', ['open SkippingHabit']], ['RandomGenerator', ['open RandomGenerator']],
  ['FrequencyChart', ['open FrequencyChart']], ['TrendGraph', ['open TrendGraph']], ['DataEntry', ['open DataEntry']],
];
const profile = temporaryFolder('bench-profile');
const browser = await launch(profile);
const page = await browser.newPage();
const call = (name, ...args) =>
  page.evaluate((n, a) => window.sortilex.ccall(n, 'number', a.map(() => 'number'), a), name, args);
const times = quick ? 1 : 50;
const rounds = quick ? 1 : 7;
for (const [name, path] of views) {
  const row = `browser:paint:${name}:453`;
  if (filter && !row.includes(filter)) continue;
  await open(page, `${url}?clock=12:00:00.00`);
  for (const command of path) await execute(page, command);
  // Warmed up first: the browser compiles the hottest code again, optimised, after a while.
  await call('sortilex_bench_repaint', times, 1);
  await call('sortilex_bench_upload', times);
  const paints = [];
  const uploads = [];
  for (let round = 0; round < rounds; ++round) {
    paints.push(((await call('sortilex_bench_repaint', times, 1)) * 1000) / times);
    uploads.push(((await call('sortilex_bench_upload', times)) * 1000) / times);
  }
  figure(row, median(paints), median(uploads), kPaintGoal, 'us', 'putImageData');
}
await browser.close();
removeFolder(profile);
server.close();

const number = (value, digits) => (value === undefined ? '' : value.toFixed(digits));
if (csv) {
  for (const f of figures) {
    console.log([f.name, number(f.measured, 1), number(f.floor, 1), number(f.ratio, 2), f.goal ?? '',
                 f.holds === undefined ? '' : f.holds ? 'yes' : 'no'].join(','));
  }
} else {
  console.log('The web page, each figure beside its floor measured in this run, or its goal');
  for (const f of figures) {
    const verdict = f.goal === undefined ? '' : `<= ${f.goal}${f.floor ? 'x' : ` ${f.unit}`}: ${f.holds ? 'holds' : 'MISSES'}`;
    console.log(`${f.name.padEnd(44)} ${number(f.measured, 1).padStart(9)} ${f.unit.padEnd(2)} ` +
                `${number(f.floor, 1).padStart(9)} ${(f.floor ? f.unit : '').padEnd(2)} ${f.floorName.padEnd(14)} ` +
                `${f.ratio === undefined ? '       ' : `${number(f.ratio, 2)}x`.padStart(7)}  ${verdict}`);
  }
}
const misses = figures.filter((f) => f.holds === false).length;
if (!quick) {
  (csv ? console.error : console.log)(misses === 0 ? 'Every goal of the page holds.' : `${misses} figure(s) of the page miss their goal.`);
}
process.exit(!quick && misses > 0 ? 1 : 0);
