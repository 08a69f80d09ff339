// A browser that keeps no storage for the page (a private window, a refused quota):
//   node web/tests/storage-refused.mjs SITE_DIR
// With the page's IndexedDB refusing to open, the game says so once, reaches the title and plays a
// level to its end; what was logged as an error is only the refusal. (The store then reports that
// saving fails, which shows the notice that progress cannot be saved, as for a full disk: the
// engine's and the notice's own tests hold those two steps.)
import { PageSession, kDesktop, runCase } from './page-session.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node web/tests/storage-refused.mjs SITE_DIR');
  process.exit(2);
}

const session = await PageSession.start(site, kDesktop);
await runCase('browser storage refused', async () => {
  try {
    await session.page.evaluateOnNewDocument(() => {
      const refusing = {
        open() {
          throw new DOMException('the storage for this page is refused', 'QuotaExceededError');
        },
      };
      Object.defineProperty(window, 'indexedDB', { get: () => refusing });
    });
    await session.open();
    await session.waitForLine(/^store: \[browser\] its storage refused the record/, 30);
    if (process.env.PIPPLEFOX_BROWSER_SHOTS) {
      await session.page.screenshot({ path: `${process.env.PIPPLEFOX_BROWSER_SHOTS}/storage-refused-title.png` });
    }
    await session.driveAndWait('level 1\nautoplay 300', 300);
    await session.waitForLine(/^bot: level 1 (won|lost)/, 5);
    const others = session.errors.filter((e) => !/storage refused the record/.test(e));
    if (others.length) throw new Error(`other errors were logged:\n${others.join('\n')}`);
  } finally {
    await session.close();
  }
});
