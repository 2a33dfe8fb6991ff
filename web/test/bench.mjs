// The web page's figures, printed, never asserted: the size of what a visit downloads, the
// first frame after navigation (cold: a new profile; and on reload), and a full paint of every
// view in the browser beside the same paint in the desktop build.
//   node web/test/bench.mjs PAGE_DIR [DESKTOP_BENCH]
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { servePage } from '../serve.mjs';
import { execute, launch, open, removeFolder, temporaryFolder } from './browser.mjs';

const pageDir = process.argv[2];
const desktopBench = process.argv[3];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const row = (...cells) => console.log(cells.map((c, i) => String(c).padEnd(i === 0 ? 28 : 14)).join(''));

let total = 0;
console.log('Web page, gzip -9 (goal: at most 250 KB together)');
for (const file of ['sortilex.wasm', 'sortilex.js', 'index.html']) {
  const size = gzipSync(readFileSync(join(pageDir, file)), { level: 9 }).length;
  total += size;
  row(`  ${file}`, `${(size / 1024).toFixed(1)} KB`);
}
row('  together', `${(total / 1024).toFixed(1)} KB`);

const server = await servePage(pageDir);
const url = `http://127.0.0.1:${server.address().port}/`;
const firstFrame = (page) => page.evaluate(() => window.sortilexFirstFrame);

const cold = [];
const reload = [];
for (let run = 0; run < 5; ++run) {
  const profile = temporaryFolder('bench-profile');
  const browser = await launch(profile);
  const page = await browser.newPage();
  await open(page, url);
  cold.push(await firstFrame(page));
  await open(page, url);
  reload.push(await firstFrame(page));
  await browser.close();
  removeFolder(profile);
}
console.log('First frame on the canvas after navigation, median of 5 (goals: 300 ms cold, 150 ms on reload)');
row('  cold (new profile)', `${median(cold).toFixed(0)} ms`);
row('  reload', `${median(reload).toFixed(0)} ms`);

// The desktop's Paint/shipped figures, from its benchmark.
const desktop = new Map();
if (desktopBench) {
  const out = join(temporaryFolder('bench-desktop'), 'paint.json');
  execFileSync(desktopBench, ['--benchmark_filter=^Paint/shipped/', `--benchmark_out=${out}`, '--benchmark_out_format=json'],
               { stdio: 'ignore' });
  const json = JSON.parse(readFileSync(out, 'utf8'));
  removeFolder(dirname(out));
  for (const b of json.benchmarks) desktop.set(b.name.replace('Paint/shipped/', ''), b.cpu_time * { ns: 1e-3, us: 1, ms: 1e3 }[b.time_unit]);
}

// How each view is reached from the main window, as the desktop benchmark names it.
const views = [
  ['MainWindow', []], ['FrequencyAnalyzer', ['press 1000']], ['RegressionAnalyzer', ['press 1001']],
  ['ConjunctionAnalyzer', ['press 1002']], ['OverdueChart', ['press 1003']],
  ['FrequencyChartSelector', ['press 1004']], ['Patterns', ['press 1005']], ['DataEntrySelector', ['press 1006']],
  ['TrendGraphSelector', ['press 1007']], ['SkippingHabit', ['press 1008']], ['RandomGenerator', ['press 1009']],
  ['FrequencyChart', ['press 1004', 'press 1020']], ['TrendGraph', ['press 1007', 'press 1020']],
  ['DataEntry', ['press 1006', 'press 1020']],
];
const profile = temporaryFolder('bench-profile');
const browser = await launch(profile);
const page = await browser.newPage();
console.log('A full paint of each view, microseconds (goal: the browser within 3 times the desktop)');
row('  view', 'desktop', 'browser', 'ratio', '+ canvas', 'ratio');
for (const [name, path] of views) {
  await open(page, `${url}?clock=12:00:00.00`);
  for (const command of path) await execute(page, command);
  const times = 200;
  // Warmed up first: the browser compiles the hottest code again, optimised, after a while.
  await page.evaluate((n) => window.sortilex.ccall('sortilex_bench_repaint', 'number', ['number', 'number'], [n, 1]), times);
  const paint = await page.evaluate((n) => window.sortilex.ccall('sortilex_bench_repaint', 'number', ['number', 'number'], [n, 0]), times);
  const shown = await page.evaluate((n) => window.sortilex.ccall('sortilex_bench_repaint', 'number', ['number', 'number'], [n, 1]), times);
  const web = (paint * 1000) / times;
  const withCanvas = (shown * 1000) / times;
  const base = desktop.get(name);
  row(`  ${name}`, base ? base.toFixed(1) : '-', web.toFixed(1), base ? (web / base).toFixed(2) : '-',
      withCanvas.toFixed(1), base ? (withCanvas / base).toFixed(2) : '-');
}
await browser.close();
removeFolder(profile);
server.close();
