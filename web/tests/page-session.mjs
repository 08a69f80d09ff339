// What the browser tests share: the built page served on 127.0.0.1 and opened in Debian's headless
// Chromium with a fresh profile, its console read as the game's log (trouble comes as console
// errors), the game's driver reached through the page, and the player record read back from the
// game itself.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { serve } from '../serve.mjs';

export const kDesktop = { width: 450, height: 800 };
export const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The game's design is 720 units wide and 1280 high (y up); at launch it fills the canvas, its
// height shortened to the canvas's shape when the canvas is relatively wider.
const kDesign = { width: 720, height: 1280 };

// Where a point of the design is on the page.
export async function pagePoint(page, design) {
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

export class PageSession {
  // Starts the server and the browser; a page is opened by open().
  static async start(site, viewport) {
    const session = new PageSession();
    session.server = await serve(site);
    session.base = `http://127.0.0.1:${session.server.address().port}/`;
    session.profile = mkdtempSync(join(tmpdir(), 'pipplefox-chromium-'));
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync',
                  '--enable-unsafe-swiftshader'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    session.browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                               args, userDataDir: session.profile });
    session.page = await session.browser.newPage();
    await session.page.setViewport(viewport);
    session.errors = [];
    session.lines = [];
    session.waiters = [];
    session.page.on('console', (message) => {
      const text = message.text();
      const where = message.location()?.url;
      if (message.type() === 'error') session.errors.push(`console: ${text}${where ? ` (${where})` : ''}`);
      session.heard(text);
    });
    session.page.on('pageerror', (error) => session.errors.push(`page: ${error.message}`));
    return session;
  }

  heard(line) {
    this.lines.push(line);
    this.waiters = this.waiters.filter((w) => !(w.pattern.test(line) && (w.resolve(line), true)));
  }

  // The first log line since the page was opened that matches, waited for.
  waitForLine(pattern, seconds) {
    const seen = this.lines.find((line) => pattern.test(line));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const waiter = { pattern, resolve };
      this.waiters.push(waiter);
      setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        reject(new Error(`no log line ${pattern} within ${seconds} s; the last lines:\n` +
                         this.lines.slice(-15).join('\n')));
      }, seconds * 1000);
    });
  }

  // Opens the page (the query holds the game's options) and waits for the title.
  async open(query = '') {
    this.lines.length = 0;
    await this.page.goto(`${this.base}index.html${query}`);
    await this.waitForLine(/^title: \[enter\] shown/, 60);
  }

  async drive(script) {
    await this.page.evaluate((text) => Module.ccall('pipplefox_drive', null, ['string'], [text]),
                             script);
  }

  // Runs the script, then waits until its last command has run.
  async driveAndWait(script, seconds) {
    const mark = `driven ${this.lines.length} ${Date.now()}`;
    await this.drive(`${script}\nlog-mark ${mark}`);
    await this.waitForLine(new RegExp(mark), seconds);
  }

  // The running scene's tree as the game dumps it (JSON text).
  async sceneTree() {
    const file = `/tmp/tree-${Date.now()}.json`;
    await this.driveAndWait(`dump-tree ${file}`, 20);
    return this.page.evaluate((f) => FS.readFile(f, { encoding: 'utf8' }), file);
  }

  // Waits until a node of this type is in the running scene.
  async waitForNode(type, seconds) {
    for (const start = Date.now(); Date.now() - start < seconds * 1000; await pause(250)) {
      if ((await this.sceneTree()).includes(`"${type}"`)) return;
    }
    throw new Error(`no ${type} in the running scene within ${seconds} s`);
  }

  // The player record as the game reads it (its own dump), keyed by name.
  async readStore() {
    const file = `/tmp/store-${Date.now()}.json`;
    await this.driveAndWait(`dump-store ${file}`, 20);
    return JSON.parse(await this.page.evaluate((f) => FS.readFile(f, { encoding: 'utf8' }), file));
  }

  // Waits until every save the game made is in the browser's storage.
  async recordSettled() {
    for (let i = 0; i < 100; ++i) {
      if (await this.page.evaluate(() => Module.recordSettled())) return;
      await pause(100);
    }
    throw new Error('the record was not copied to the browser storage within 10 s');
  }

  async close() {
    await this.browser.close();
    this.server.close();
    rmSync(this.profile, { recursive: true, force: true });
  }
}

// Runs a case: "1 passed, 0 failed" or the failure, and the exit code.
export async function runCase(name, body) {
  let code = 0;
  try {
    await body();
    console.log(`${name}: passed`);
    console.log('1 passed, 0 failed');
  } catch (error) {
    console.error(`${name}: ${error.message}`);
    console.log('0 passed, 1 failed');
    code = 1;
  }
  process.exit(code);
}
