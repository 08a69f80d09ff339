// A hidden tab pauses the game as a minimised window does:
//   node web/tests/hidden-tab.mjs SITE_DIR
// The page opens level 1's board; the tab is hidden and shown again (the page's visibility, as
// the browser reports it when the player switches tabs); the board then stands under its pause
// dialog, and the game logged no error.
import { PageSession, kDesktop, pause, runCase } from './page-session.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node web/tests/hidden-tab.mjs SITE_DIR');
  process.exit(2);
}

async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const session = await PageSession.start(site, kDesktop);
await runCase('browser hidden tab', async () => {
  try {
    await session.page.goto(`${session.base}index.html?level=1`);
    await session.waitForLine(/^pipplefox: starting/, 60);
    await session.waitForNode('GameScene', 60);
    await pause(2000);  // the board's intro
    if ((await session.sceneTree()).includes('"PauseLayer"')) throw new Error('paused before hiding');
    await setHidden(session.page, true);
    await pause(500);
    await setHidden(session.page, false);
    await pause(1500);
    if (!(await session.sceneTree()).includes('"PauseLayer"')) {
      throw new Error('the board is not under its pause dialog after the tab was hidden');
    }
    if (session.errors.length) throw new Error(`errors were logged:\n${session.errors.join('\n')}`);
  } finally {
    await session.close();
  }
});
