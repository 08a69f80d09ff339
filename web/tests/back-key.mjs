// The back key on the title ends the game in the page as it quits the desktop's:
//   node web/tests/back-key.mjs SITE_DIR
// A real Escape typed into the page reaches the game through SDL's browser input; the game ends,
// the page stops calling frames and says to reload, and no error was logged.
import { PageSession, kDesktop, pause, runCase } from './page-session.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node web/tests/back-key.mjs SITE_DIR');
  process.exit(2);
}

const session = await PageSession.start(site, kDesktop);
await runCase('browser back key', async () => {
  try {
    await session.open();
    await pause(500);
    await session.page.focus('#canvas');
    await session.page.keyboard.press('Escape');
    await session.waitForLine(/^runner: \[browser\] the game has ended/, 20);
    const notice = await session.page.$eval('#notice', (n) => n.textContent);
    if (!/Reload the page/.test(notice)) throw new Error(`the page says "${notice}"`);
    if (session.errors.length) throw new Error(`errors were logged:\n${session.errors.join('\n')}`);
  } finally {
    await session.close();
  }
});
