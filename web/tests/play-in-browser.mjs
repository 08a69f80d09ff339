// The browser build played in Debian's headless Chromium, driven over the DevTools protocol:
//   node web/tests/play-in-browser.mjs SITE_DIR desktop|phone
// It opens the built page with a fresh profile and: waits for the title; taps Play with a touch;
// taps level 1 on the map and Play in its dialog; lets the game's own driver (the page's driver
// script) play the level to a win; reloads the page and reads the win from the record the game
// keeps in the browser's storage; and fails on any error the page or the game logged. "desktop"
// is a 450x800 window; "phone" a 390x844 touch screen at three pixels a point.
// With PIPPLEFOX_BROWSER_SHOTS=DIR, what the page shows on the way is kept there as PNG files.
import { join } from 'node:path';

import { PageSession, kDesktop, kPhone, pagePoint, pause, runCase } from './page-session.mjs';

const [site, form] = process.argv.slice(2);
const viewports = { desktop: kDesktop, phone: kPhone };
if (!site || !viewports[form]) {
  console.error('usage: node web/tests/play-in-browser.mjs SITE_DIR desktop|phone');
  process.exit(2);
}

const kTitlePlay = { x: 360, y: 673.68 };
const kMapLevel1 = { x: 130, y: 170 };
const kPreLevelPlay = { x: 360, y: 373 };

// A finger's tap: touchstart and touchend at one point, as a phone sends them.
async function touchTap(page, design) {
  const point = await pagePoint(page, design);
  const client = await page.createCDPSession();
  await client.send('Input.dispatchTouchEvent',
                    { type: 'touchStart', touchPoints: [{ x: point.x, y: point.y, id: 1 }] });
  await pause(80);
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await client.detach();
}

const shots = process.env.PIPPLEFOX_BROWSER_SHOTS;
async function shot(page, name) {
  if (shots) await page.screenshot({ path: join(shots, `${form}-${name}.png`) });
}

const session = await PageSession.start(site, viewports[form]);
await runCase(`browser ${form}`, async () => {
  try {
    const { page } = session;
    await session.open();
    await pause(500);
    await shot(page, 'title');
    await touchTap(page, kTitlePlay);
    await session.waitForNode('MainMenuLayer', 30);
    await pause(1500);  // the fade to the map and its entrance
    await shot(page, 'map');
    await touchTap(page, kMapLevel1);
    await session.waitForNode('PayLayer', 30);
    await pause(1000);  // the dialog's pop-in
    await shot(page, 'pre-level');
    await touchTap(page, kPreLevelPlay);
    await session.waitForNode('GameScene', 30);
    await pause(2000);  // the fade to the board and its intro
    await shot(page, 'level');
    await session.drive('autoplay 300');
    const verdict = await session.waitForLine(/^bot: level 1 (won|lost|timeout)/, 300);
    if (!/ won /.test(verdict)) throw new Error(`the bot did not win level 1: ${verdict}`);
    await session.driveAndWait('wait 2', 60);
    await shot(page, 'level-complete');
    await session.recordSettled();

    await session.open();
    const store = await session.readStore();
    if (store.passLevel !== 1) {
      throw new Error(`after the reload the record's passLevel is ${store.passLevel}, not 1`);
    }
    if (session.errors.length) throw new Error(`errors were logged:\n${session.errors.join('\n')}`);
  } finally {
    await session.close();
  }
});
