// The browser build played in Debian's headless Chromium, driven over the DevTools protocol:
//   node web/tests/play-in-browser.mjs SITE_DIR desktop|phone
// It serves the built page on 127.0.0.1, opens it with a fresh profile and: waits for the title;
// taps Play with a touch; taps level 1 on the map and Play in its dialog; lets the game's own
// driver (the page's driver script) play the level to a win; reloads the page and reads the win
// from the record the game keeps in the browser's storage; and fails on any error the page or
// the game logged. "desktop" is a 450x800 window with a mouse; "phone" a 390x844 touch screen.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { serve } from '../serve.mjs';

const [site, form] = process.argv.slice(2);
const viewports = {
  desktop: { width: 450, height: 800 },
  phone: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};
if (!site || !viewports[form]) {
  console.error('usage: node web/tests/play-in-browser.mjs SITE_DIR desktop|phone');
  process.exit(2);
}

// The game's design is 720 units wide and 1280 high (y up); at launch it fills the canvas, its
// height shortened to the canvas's shape when the canvas is relatively wider.
const kDesign = { width: 720, height: 1280 };
const kTitlePlay = { x: 360, y: 673.68 };
const kMapLevel1 = { x: 130, y: 170 };
const kPreLevelPlay = { x: 360, y: 373 };

// With PIPPLEFOX_BROWSER_SHOTS=DIR, what the page shows on the way is kept there as PNG files.
const shots = process.env.PIPPLEFOX_BROWSER_SHOTS;
async function shot(page, name) {
  if (shots) await page.screenshot({ path: join(shots, `${form}-${name}.png`) });
}

const errors = [];
const lines = [];
let waiters = [];

function fail(message) {
  throw new Error(message);
}

function heard(line) {
  lines.push(line);
  waiters = waiters.filter((w) => !(w.pattern.test(line) && (w.resolve(line), true)));
}

function waitForLine(pattern, seconds) {
  const seen = lines.find((line) => pattern.test(line));
  if (seen) return Promise.resolve(seen);
  return new Promise((resolve, reject) => {
    const waiter = { pattern, resolve };
    waiters.push(waiter);
    setTimeout(() => {
      waiters = waiters.filter((w) => w !== waiter);
      reject(new Error(`no log line ${pattern} within ${seconds} s; last lines:\n` +
                       lines.slice(-15).join('\n')));
    }, seconds * 1000);
  });
}

async function pagePoint(page, design) {
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const wider = box.width / kDesign.width > box.height / kDesign.height;
  const designHeight = wider ? box.height * kDesign.width / box.width : kDesign.height;
  return {
    x: box.left + design.x * box.width / kDesign.width,
    y: box.top + (designHeight - design.y) * box.height / designHeight,
  };
}

// A finger's tap: touchstart and touchend at one point, as a phone sends them.
async function touchTap(page, design) {
  const point = await pagePoint(page, design);
  const client = await page.createCDPSession();
  const touch = [{ x: point.x, y: point.y, id: 1 }];
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touch });
  await new Promise((r) => setTimeout(r, 80));
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await client.detach();
}

async function drive(page, script) {
  await page.evaluate((text) => Module.ccall('pipplefox_drive', null, ['string'], [text]), script);
}

async function recordSettled(page) {
  for (let i = 0; i < 100; ++i) {
    if (await page.evaluate(() => Module.recordSettled())) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  fail('the record was not copied to the browser storage within 10 s');
}

async function readStore(page) {
  const name = `/tmp/store-${lines.length}.json`;
  await drive(page, `dump-store ${name}\nlog-mark stored ${name}`);
  await waitForLine(new RegExp(`stored ${name}`), 20);
  return JSON.parse(await page.evaluate((n) => FS.readFile(n, { encoding: 'utf8' }), name));
}

async function open(page, url) {
  lines.length = 0;
  await page.goto(url);
  await waitForLine(/^title: \[enter\] shown/, 60);
}

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const profile = mkdtempSync(join(tmpdir(), 'pipplefox-chromium-'));
const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
              '--disable-background-networking', '--disable-component-update', '--disable-sync',
              '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true, args, userDataDir: profile,
  ignoreDefaultArgs: ['--enable-automation'],
});
let code = 0;
try {
  const page = await browser.newPage();
  await page.setViewport(viewports[form]);
  page.on('console', (message) => {
    const text = message.text();
    if (message.type() === 'error') errors.push(`console: ${text}`);
    heard(text);
  });
  page.on('pageerror', (error) => errors.push(`page: ${error.message}`));
  page.on('requestfailed', (request) => errors.push(`request: ${request.url()} ${request.failure()?.errorText}`));

  await open(page, url);
  await new Promise((r) => setTimeout(r, 500));
  await shot(page, 'title');
  await touchTap(page, kTitlePlay);
  await new Promise((r) => setTimeout(r, 2500));  // the fade to the map and its entrance
  await shot(page, 'map');
  await touchTap(page, kMapLevel1);
  await new Promise((r) => setTimeout(r, 1500));  // the dialog's pop-in
  await shot(page, 'pre-level');
  await touchTap(page, kPreLevelPlay);
  await new Promise((r) => setTimeout(r, 3000));  // the fade to the board and its intro
  await shot(page, 'level');
  await drive(page, 'autoplay 300');
  const verdict = await waitForLine(/^bot: level 1 (won|lost|timeout)/, 300);
  if (!/ won /.test(verdict)) fail(`the bot did not win level 1: ${verdict}`);
  await drive(page, 'wait 2\nlog-mark settled');
  await waitForLine(/settled/, 60);
  await shot(page, 'level-complete');
  await recordSettled(page);

  await open(page, url);
  const store = await readStore(page);
  if (store.passLevel !== 1) fail(`after the reload the record's passLevel is ${store.passLevel}, not 1`);
  if (errors.length) fail(`errors were logged:\n${errors.join('\n')}`);
  console.log(`browser ${form}: title, touch to the map, level 1 won by the driver, kept over a reload`);
  console.log('1 passed, 0 failed');
} catch (error) {
  console.error(`browser ${form}: ${error.message}`);
  if (errors.length) console.error(`errors logged:\n${errors.join('\n')}`);
  console.log('0 passed, 1 failed');
  code = 1;
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(code);
