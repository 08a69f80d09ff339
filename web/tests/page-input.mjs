// What the page takes from the browser besides touches and the mouse, one case a run:
//   node web/tests/page-input.mjs SITE_DIR gamepad|fullscreen|resize|sound|pixels
// gamepad: a pad the browser's gamepad API reports (navigator.getGamepads, stood in for before
//   the page loads, since a headless browser has none) reaches the game through SDL's browser
//   input: it is plugged in, and its B, pressed and let go on the title, is the back key there
//   and ends the game.
// fullscreen: the fullscreen key (F11), typed into the page, puts the canvas in fullscreen, and
//   typed again takes it out.
// resize: the page's window made landscape after the launch letterboxes the portrait design in
//   the middle of the canvas, black on either side, and a click at Play where it now stands opens
//   the map.
// sound: the page's audio, suspended as a browser keeps it until the player's first gesture,
//   plays after a key, and again after a touch.
// pixels: the canvas holds the screen's own pixels up to one a unit of the game's design, and no
//   more: on a phone of three pixels a point, as many as the design has across.
// Each fails on any error the page or the game logged. With PIPPLEFOX_BROWSER_SHOTS=DIR, what the
// page shows in fullscreen and after the resize is kept there as PNG files.
import { join } from 'node:path';

import { PageSession, kDesktop, pause, runCase } from './page-session.mjs';

const [site, name] = process.argv.slice(2);

const kTitlePlay = { x: 360, y: 673.68 };  // in the design: 720 by 1280, y up

async function shot(page, label) {
  const shots = process.env.PIPPLEFOX_BROWSER_SHOTS;
  if (shots) await page.screenshot({ path: join(shots, `${label}.png`) });
}

// A standard-mapping pad as the gamepad API reports it; press() changes a button's state and its
// timestamp, as a real pad's report does.
function fakePad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: 'Test Pad', index: 0, connected: true, mapping: 'standard', buttons,
                axes: [0, 0, 0, 0], timestamp: 1 };
  navigator.getGamepads = () => [pad];
  window.pressPadButton = (index, down) => {
    buttons[index] = { pressed: down, touched: down, value: down ? 1 : 0 };
    pad.timestamp += 1;
  };
}

async function gamepad(session) {
  await session.page.evaluateOnNewDocument(fakePad);
  await session.open();
  await session.waitForLine(/^input: \[pad\] .* plugged in/, 10);
  await pause(500);
  await session.page.evaluate(() => window.pressPadButton(1, true));
  await pause(200);
  await session.page.evaluate(() => window.pressPadButton(1, false));
  await session.waitForLine(/^runner: \[browser\] the game has ended/, 10);
}

async function fullscreen(session) {
  const { page } = session;
  await session.open();
  await pause(500);
  await page.focus('#canvas');
  const fullscreenElement = () => page.evaluate(() => document.fullscreenElement?.id ?? null);
  for (const [want, line] of [['canvas', /fullscreen on$/], [null, /fullscreen off$/]]) {
    await page.keyboard.down('F11');
    await pause(100);
    await page.keyboard.up('F11');
    await session.waitForLine(line, 10);
    for (let i = 0; i < 20 && (await fullscreenElement()) !== want; ++i) await pause(100);
    const now = await fullscreenElement();
    if (now !== want) throw new Error(`after F11 the fullscreen element is ${now}, not ${want}`);
    if (want) await shot(page, 'fullscreen');
    session.lines.length = 0;
  }
}

// The canvas's colour at a point of the page, from a screenshot.
async function colourAt(page, x, y) {
  const png = await page.screenshot({ clip: { x, y, width: 1, height: 1 }, encoding: 'base64' });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(1, 1);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(0, 0, 1, 1).data.slice(0, 3));
  }, png);
}

async function resize(session) {
  const { page } = session;
  await session.open();
  await pause(500);
  const landscape = { width: 800, height: 600 };
  await page.setViewport(landscape);
  await pause(1500);
  const backing = await page.$eval('#canvas', (c) => [c.width, c.height]);
  if (backing[0] !== landscape.width || backing[1] !== landscape.height) {
    throw new Error(`the canvas draws ${backing.join('x')} pixels in an 800x600 page`);
  }
  // The design, 720 by 1280, fits the height: 0.46875 of a unit a pixel, centred.
  const scale = landscape.height / 1280;
  const left = (landscape.width - 720 * scale) / 2;
  for (const x of [20, left - 10, landscape.width - left + 10, landscape.width - 20]) {
    const colour = await colourAt(page, x, 300);
    if (colour.some((c) => c > 8)) throw new Error(`the side at x=${x} is ${colour}, not black`);
  }
  const middle = await colourAt(page, 400, 300);
  if (middle.every((c) => c <= 8)) throw new Error('the middle of the page is black');
  await shot(page, 'resized-landscape');
  await page.mouse.click(left + kTitlePlay.x * scale, (1280 - kTitlePlay.y) * scale, { delay: 60 });
  await session.waitForNode('MainMenuLayer', 30);
}

// Headless Chromium lets a page's audio start without a gesture, which a browser a player uses
// does not: the context is put back in the state such a browser leaves it in before each gesture.
async function sound(session) {
  const { page } = session;
  await session.open();
  await pause(1000);
  const state = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  const gestures = [
    ['a key', async () => {
      await page.focus('#canvas');
      await page.keyboard.press('Shift');
    }],
    ['a touch', async () => {
      const client = await page.createCDPSession();
      await client.send('Input.dispatchTouchEvent',
                        { type: 'touchStart', touchPoints: [{ x: 10, y: 400, id: 1 }] });
      await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await client.detach();
    }],
  ];
  for (const [gesture, make] of gestures) {
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    const before = await state();
    if (before !== 'suspended') throw new Error(`before ${gesture} the page's audio is ${before}`);
    await make();
    for (let i = 0; i < 20 && (await state()) !== 'running'; ++i) await pause(100);
    const after = await state();
    if (after !== 'running') throw new Error(`after ${gesture} the page's audio is ${after}`);
  }
}

async function pixels(session) {
  const { page } = session;
  const screens = [
    [{ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, [720, 1558]],
    [{ width: 390, height: 844, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true }, [585, 1266]],
    [{ width: 450, height: 800, deviceScaleFactor: 1 }, [450, 800]],
    [{ width: 1000, height: 1800, deviceScaleFactor: 2 }, [1000, 1800]],
    [{ width: 300, height: 1000, deviceScaleFactor: 2 }, [600, 2000]],
  ];
  for (const [screen, wanted] of screens) {
    await page.setViewport(screen);
    await session.open();
    const canvas = await page.$eval('#canvas', (c) => [c.width, c.height]);
    if (canvas.join('x') !== wanted.join('x')) {
      throw new Error(`a ${screen.width}x${screen.height} page at ${screen.deviceScaleFactor} ` +
                      `pixels a point draws ${canvas.join('x')} pixels, not ${wanted.join('x')}`);
    }
  }
}

const cases = { gamepad, fullscreen, resize, sound, pixels };
if (!site || !cases[name]) {
  console.error('usage: node web/tests/page-input.mjs SITE_DIR gamepad|fullscreen|resize|sound|pixels');
  process.exit(2);
}
const session = await PageSession.start(site, kDesktop);
await runCase(`browser ${name}`, async () => {
  try {
    await cases[name](session);
    if (session.errors.length) throw new Error(`errors were logged:\n${session.errors.join('\n')}`);
  } finally {
    await session.close();
  }
});
