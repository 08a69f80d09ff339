// A benchmark of the browser build in Debian's headless Chromium (not a test: it prints figures
// and checks nothing against them):
//   node web/bench/page-bench.mjs SITE_DIR [SECONDS] [desktop|phone]
// Prints the download size of the page's files (as they are, gzipped and with brotli), the time from the
// start of the page's load to the game's first screen and to the title, the intervals between the
// page's animation frames (p50, p99, worst) and the time the page's own work took in each (the
// game's frame: its step, its drawing and its WebGL calls) on the title, on level 1's board and
// on level 10's board while the bot plays it in real time (pipplefox_drive_live), for SECONDS
// each (10 by default), and the memory the game's wasm and the page's script hold.
import { readFileSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';

import { serve } from '../serve.mjs';

const require = createRequire(new URL('../tests/package.json', import.meta.url));
const puppeteer = (await import(require.resolve('puppeteer-core'))).default;

const [site, seconds = '10', form = 'desktop'] = process.argv.slice(2);
const viewports = {
  desktop: { width: 450, height: 800 },
  phone: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};
if (!site || !viewports[form]) {
  console.error('usage: node web/bench/page-bench.mjs SITE_DIR [SECONDS] [desktop|phone]');
  process.exit(2);
}

const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const totals = { plain: 0, gzip: 0, brotli: 0 };
for (const file of ['index.html', 'pipplefox.js', 'pipplefox.wasm', 'pipplefox.data']) {
  const bytes = readFileSync(join(site, file));
  const sizes = {
    plain: bytes.length,
    gzip: gzipSync(bytes, { level: 9 }).length,
    brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  };
  for (const k in totals) totals[k] += sizes[k];
  console.log(`size ${file}: ${mb(sizes.plain)}, gzip ${mb(sizes.gzip)}, brotli ${mb(sizes.brotli)}`);
}
console.log(`size total: ${mb(totals.plain)}, gzip ${mb(totals.gzip)}, brotli ${mb(totals.brotli)}`);

const server = await serve(site);
const profile = mkdtempSync(join(tmpdir(), 'pipplefox-bench-'));
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args,
                                         userDataDir: profile });
const page = await browser.newPage();
await page.setViewport(viewports[form]);
// Every animation frame's callback but the bench's own timed, from before the game's script loads.
await page.evaluateOnNewDocument(() => {
  const ask = window.requestAnimationFrame.bind(window);
  window.frameWork = [];
  window.requestAnimationFrame = (callback) => ask((time) => {
    const start = performance.now();
    callback(time);
    if (!callback.benchOwn) window.frameWork.push(performance.now() - start);
  });
});
const seen = new Map();
page.on('console', (message) => {
  const text = message.text();
  for (const [name, pattern] of [['first screen', /^splash: \[launch\] shown/],
                                 ['title', /^title: \[enter\] shown/]]) {
    if (pattern.test(text) && !seen.has(name)) seen.set(name, Date.now());
  }
});

const start = Date.now();
await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
while (!seen.has('title') && Date.now() - start < 60000) await new Promise((r) => setTimeout(r, 20));
for (const name of ['first screen', 'title']) {
  console.log(`time to ${name}: ${seen.has(name) ? ((seen.get(name) - start) / 1000).toFixed(2) + ' s' : 'never'}`);
}

const percentile = (values, q) => values[Math.min(values.length - 1, Math.floor(q * values.length))];

async function frameIntervals(label) {
  await page.evaluate(() => { window.frameWork.length = 0; });
  const intervals = await page.evaluate((ms) => new Promise((done) => {
    const times = [];
    const step = (t) => {
      times.push(t);
      if (t - times[0] < ms) requestAnimationFrame(step);
      else done(times.slice(1).map((x, i) => x - times[i]));
    };
    step.benchOwn = true;
    requestAnimationFrame(step);
  }), Number(seconds) * 1000);
  const work = await page.evaluate(() => window.frameWork.slice());
  for (const list of [intervals, work]) list.sort((a, b) => a - b);
  const ms = (list, q) => percentile(list, q).toFixed(1);
  console.log(`frames ${label}: ${intervals.length}, interval p50 ${ms(intervals, 0.5)} ms, ` +
              `p99 ${ms(intervals, 0.99)} ms, worst ${ms(intervals, 1)} ms; ` +
              `work p50 ${ms(work, 0.5)} ms, p99 ${ms(work, 0.99)} ms, worst ${ms(work, 1)} ms`);
}

await frameIntervals('on the title');
await page.evaluate(() => Module.ccall('pipplefox_drive', null, ['string'], ['level 1']));
await new Promise((r) => setTimeout(r, 3000));
await frameIntervals('on level 1');
await page.evaluate(() => Module.ccall('pipplefox_drive', null, ['string'], ['level 10']));
await new Promise((r) => setTimeout(r, 3000));
await page.evaluate(() => Module.ccall('pipplefox_drive_live', null, ['string'], ['autoplay 600']));
await frameIntervals('on level 10, the bot playing');
if (process.env.PIPPLEFOX_BENCH_SHOT) await page.screenshot({ path: process.env.PIPPLEFOX_BENCH_SHOT });
const memory = await page.evaluate(() => ({
  wasm: Module.HEAP8.length,
  script: performance.memory ? performance.memory.usedJSHeapSize : 0,
}));
console.log(`memory: wasm ${(memory.wasm / 1e6).toFixed(1)} MB, page script ${(memory.script / 1e6).toFixed(1)} MB`);
await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
