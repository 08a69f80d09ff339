// The promotion catalogue over the browser's fetch, from a server of another origin:
//   node web/tests/promo-in-browser.mjs SITE_DIR PROMO_DIR
// PROMO_DIR is served twice on 127.0.0.1: once with the CORS header that lets any page read it,
// once without. From the first the catalogue arrives and the game keeps it in the record, as it
// does on the desktop; from the second the browser keeps the answer from the page, and the game
// logs the failure (and no other error) and plays on at the title.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join, normalize } from 'node:path';

import { PageSession, kDesktop, pause, runCase } from './page-session.mjs';

const [site, promo] = process.argv.slice(2);
if (!site || !promo) {
  console.error('usage: node web/tests/promo-in-browser.mjs SITE_DIR PROMO_DIR');
  process.exit(2);
}
const kCatalogue = 'vartemoPromotion/vartemoiosgame/giftList.xml';

function promoServer(cors) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    let body;
    try {
      body = readFileSync(join(promo, path));
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, cors ? { 'Access-Control-Allow-Origin': '*' } : {});
    response.end(body);
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

const open = await promoServer(true);
const closed = await promoServer(false);
const address = (server) => `http://127.0.0.1:${server.address().port}`;

await runCase('browser promotion', async () => {
  let session = await PageSession.start(site, kDesktop);
  try {
    await session.open(`?promo-server=${encodeURIComponent(address(open))}`);
    const wanted = readFileSync(join(promo, kCatalogue), 'utf8');
    let kept = '';
    for (const start = Date.now(); kept !== wanted && Date.now() - start < 30000; await pause(500)) {
      kept = (await session.readStore()).__apps__xml__reservoir__key__ || '';
    }
    if (kept !== wanted) throw new Error('the catalogue from the CORS server was not kept');
    if (session.errors.length) throw new Error(`errors were logged:\n${session.errors.join('\n')}`);
  } finally {
    await session.close();
  }

  session = await PageSession.start(site, kDesktop);
  try {
    await session.open(`?promo-server=${encodeURIComponent(address(closed))}`);
    await session.waitForLine(/^promo: \[catalogue\] .* failed \(no answer: .*CORS/, 30);
    // The browser's own report of the refused answer names the promotion server's address.
    const others = session.errors.filter((e) => !e.includes(address(closed)) && !/^console: promo: \[catalogue\]/.test(e));
    if (others.length) throw new Error(`other errors were logged:\n${others.join('\n')}`);
    const store = await session.readStore();
    if (store.__apps__xml__reservoir__key__) throw new Error('a catalogue was kept without CORS');
  } finally {
    await session.close();
    open.close();
    closed.close();
  }
});
