// The bot played in real time in the page, as a player would see it (what the page bench measures
// frames under):
//   node web/tests/live-bot.mjs SITE_DIR
// Level 1 opened by the address; pipplefox_drive_live hands in "autoplay": the bot wins the level
// over the page's own animation frames, so its seconds of play pass on the page's clock too (a
// driven autoplay plays them all within one frame), the script then ends, and nothing was logged
// as an error, though the page's sound, with no touch or key yet, never started.
import { PageSession, kDesktop, pause, runCase } from './page-session.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node web/tests/live-bot.mjs SITE_DIR');
  process.exit(2);
}

const session = await PageSession.start(site, kDesktop);
await runCase('browser live bot', async () => {
  try {
    const { page } = session;
    await page.goto(`${session.base}index.html?level=1`);
    await session.waitForLine(/^pipplefox: starting/, 60);
    await session.waitForNode('GameScene', 60);
    await pause(1000);
    // No touch or key has come: a browser keeps the page's sound suspended (headless Chromium does
    // not always, so it is put there), and the effects the bot's play asks for must neither pile
    // up on the channels nor be logged as trouble.
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    const start = Date.now();
    await page.evaluate(() => Module.ccall('pipplefox_drive_live', null, ['string'], ['autoplay 240']));
    const verdict = await session.waitForLine(/^bot: level 1 (won|lost|timeout)/, 280);
    const wall = (Date.now() - start) / 1000;
    if (!/ won /.test(verdict)) throw new Error(`the bot did not win level 1: ${verdict}`);
    const played = Number(verdict.match(/, ([0-9.]+) s/)[1]);
    console.log(`${verdict}; ${wall.toFixed(1)} s on the page's clock`);
    if (played < 3 || wall < 0.9 * played) {
      throw new Error(`the bot's ${played} s of play took ${wall} s on the page's clock`);
    }
    await session.waitForLine(/^script: \[browser\] ended at line 1/, 10);
    const sound = await page.evaluate(() => Module.SDL2.audioContext.state);
    if (sound !== 'suspended') throw new Error(`with no gesture the page's sound is ${sound}`);
    if (session.errors.length) throw new Error(`errors were logged:\n${session.errors.join('\n')}`);
  } finally {
    await session.close();
  }
});
