// The browser's host: the title's share and rate buttons clicked in the page:
//   node web/tests/host-in-browser.mjs SITE_DIR
// The page's share sheet and window.open are recorded by stand-ins put in before the game's
// script runs (a real new tab would go to the store's server, which is off this machine). Share
// hands the progress line to navigator.share; rate asks for the game's store page in a new tab,
// without a handle back; with no navigator.share, the line goes to the page's clipboard and the
// title says so; with no clipboard either, it says the clipboard cannot be reached. Nothing was
// logged as an error.
import { join } from 'node:path';

import { PageSession, kDesktop, pagePoint, pause, runCase } from './page-session.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node web/tests/host-in-browser.mjs SITE_DIR');
  process.exit(2);
}

const kShare = { x: 288, y: 376.47 };
const kRate = { x: 150, y: 376.47 };
const kLine = 'I have cleared 0 of 110 levels of Pipplefox and collected 0 stars!';
const kStorePage = 'https://play.google.com/store/apps/details?id=com.qz.Pipplefox';

const shots = process.env.PIPPLEFOX_BROWSER_SHOTS;

async function click(page, design) {
  const point = await pagePoint(page, design);
  await page.mouse.click(point.x, point.y, { delay: 60 });
}

function expectEqual(what, seen, wanted) {
  if (JSON.stringify(seen) !== JSON.stringify(wanted)) {
    throw new Error(`${what}: ${JSON.stringify(seen)}, not ${JSON.stringify(wanted)}`);
  }
}

// The texts of the labels in the running scene.
async function sceneTexts(session) {
  const texts = [];
  const walk = (node) => {
    if (typeof node.text === 'string') texts.push(node.text);
    (node.children || []).forEach(walk);
  };
  walk(JSON.parse(await session.sceneTree()));
  return texts;
}

// Waits for the title's notice with these words.
async function waitForNotice(session, words) {
  let texts = [];
  for (const start = Date.now(); Date.now() - start < 10000; await pause(200)) {
    texts = await sceneTexts(session);
    if (texts.includes(words)) return;
  }
  throw new Error(`the title did not say ${JSON.stringify(words)}; it shows ${JSON.stringify(texts)}`);
}

const session = await PageSession.start(site, kDesktop);
await runCase('browser host', async () => {
  try {
    const { page } = session;
    await page.evaluateOnNewDocument(() => {
      window.sharedInPage = [];
      window.openedInPage = [];
      navigator.share = (data) => {
        window.sharedInPage.push(data);
        return Promise.resolve();
      };
      window.open = (...args) => {
        window.openedInPage.push(args);
        return null;
      };
    });
    await session.browser.defaultBrowserContext().overridePermissions(
      session.base.replace(/\/$/, ''), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await session.open();
    await pause(1500);  // the title's entrance

    await click(page, kShare);
    await session.waitForLine(/^title: \[share\] shared /, 10);
    expectEqual('navigator.share was called with', await page.evaluate(() => window.sharedInPage),
                [{ text: kLine }]);

    await click(page, kRate);
    await session.waitForLine(/^host: \[open\] new tab /, 10);
    expectEqual('window.open was called with', await page.evaluate(() => window.openedInPage),
                [[kStorePage, '_blank', 'noopener']]);

    // A browser without the share sheet: the clipboard, as on the desktop.
    await page.evaluate(() => { delete navigator.share; });
    await click(page, kShare);
    await session.waitForLine(/^title: \[share\] copied /, 10);
    await waitForNotice(session, `Copied to the clipboard:\n${kLine}`);
    await pause(700);  // the notice's fade-in
    if (shots) await page.screenshot({ path: join(shots, 'host-copied.png') });
    expectEqual('the clipboard holds', await page.evaluate(() => navigator.clipboard.readText()),
                kLine);
    expectEqual('navigator.share calls', await page.evaluate(() => window.sharedInPage.length), 1);

    // Nor a clipboard that takes the line.
    await page.evaluate(() => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException('no', 'NotAllowedError'));
    });
    await pause(3500);  // the last notice fades away
    await click(page, kShare);
    await session.waitForLine(/^title: \[share\] unreachable /, 10);
    await waitForNotice(session, 'The clipboard cannot be reached.');

    if (session.errors.length) throw new Error(`errors were logged:\n${session.errors.join('\n')}`);
  } finally {
    await session.close();
  }
});
