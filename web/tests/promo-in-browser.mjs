// The promotion catalogue over the browser's fetch, from a server of another origin:
//   node web/tests/promo-in-browser.mjs SITE_DIR PROMO_DIR
// PROMO_DIR is served twice on 127.0.0.1: once with the CORS header that lets any page read it,
// once without. From the first the catalogue arrives and the game keeps it in the record, as it
// does on the desktop; from the second the browser keeps the answer from the page, and the game
// logs the failure (and no other error) and plays on at the title. With the first, the driver's
// promo-wait lets the page's frames run until the catalogue is in (it is kept the moment the wait
// ends), and the title then offers an app, whose Get It opens the app's store page in a new tab.
// A third server takes the request and never answers: promo-wait gives up after its seconds,
// says so, and the script goes on.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join, normalize } from 'node:path';

import { PageSession, kDesktop, pagePoint, pause, runCase } from './page-session.mjs';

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

function findNode(node, wanted) {
  if (wanted(node)) return node;
  for (const child of node.children || []) {
    const found = findNode(child, wanted);
    if (found) return found;
  }
  return null;
}

// With the catalogue kept, the next title offers one of its apps; its Get It asks the page for the
// app's store page in a new tab (recorded by a stand-in for window.open: the store is off this
// machine).
async function getItOpensTheStorePage(session, server) {
  await session.page.evaluateOnNewDocument(() => {
    window.openedInPage = [];
    window.open = (...args) => {
      window.openedInPage.push(args);
      return null;
    };
  });
  await session.open(`?promo-server=${encodeURIComponent(server)}`);
  await session.waitForNode('AppPushDialogLayer', 30);
  const offered = session.lines.filter((l) => /isExistApp\("[^"]*"\) -> false/.test(l)).pop();
  const app = offered && offered.match(/isExistApp\("([^"]*)"\)/)[1];
  if (!app) throw new Error('the promotion named no app it offers');
  await pause(1000);  // the dialog's pop-in
  const getIt = findNode(JSON.parse(await session.sceneTree()),
                        (n) => n.image === 'recommend_button01.png' && n.visible);
  if (!getIt) throw new Error('the promotion shows no Get It button');
  const point = await pagePoint(session.page, getIt);
  await session.page.mouse.click(point.x, point.y, { delay: 60 });
  await session.waitForLine(/^host: \[open\] new tab /, 10);
  const opened = await session.page.evaluate(() => window.openedInPage);
  const wanted = [[`https://play.google.com/store/apps/details?id=${app}`, '_blank', 'noopener']];
  if (JSON.stringify(opened) !== JSON.stringify(wanted)) {
    throw new Error(`window.open was called with ${JSON.stringify(opened)}, not ${JSON.stringify(wanted)}`);
  }
}

// Takes every request and never answers it.
const silentRequests = [];
function silentServer() {
  const server = createServer((request) => silentRequests.push(request.socket));
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

const open = await promoServer(true);
const closed = await promoServer(false);
const silent = await silentServer();
const address = (server) => `http://127.0.0.1:${server.address().port}`;

await runCase('browser promotion', async () => {
  let session = await PageSession.start(site, kDesktop);
  try {
    await session.open(`?promo-server=${encodeURIComponent(address(open))}`);
    const wanted = readFileSync(join(promo, kCatalogue), 'utf8');
    await session.driveAndWait('wait 2\npromo-wait 20', 40);
    const kept = (await session.readStore()).__apps__xml__reservoir__key__ || '';
    if (kept !== wanted) throw new Error('the catalogue from the CORS server was not kept by the end of promo-wait');
    if (session.lines.some((l) => /^promo: \[wait\] still waiting/.test(l))) {
      throw new Error('promo-wait gave up on a server that answers');
    }
    await getItOpensTheStorePage(session, address(open));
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
  }

  session = await PageSession.start(site, kDesktop);
  try {
    await session.open(`?promo-server=${encodeURIComponent(address(silent))}`);
    const start = Date.now();
    await session.driveAndWait('promo-wait 1', 20);
    const waited = Date.now() - start;
    await session.waitForLine(/^promo: \[wait\] still waiting after 1s/, 1);
    if (waited < 1000) throw new Error(`promo-wait 1 on a silent server ended after ${waited} ms`);
    if (session.errors.length) throw new Error(`errors were logged:\n${session.errors.join('\n')}`);
  } finally {
    await session.close();
    for (const server of [open, closed, silent]) server.close();
    silentRequests.forEach((r) => r.destroy());
  }
});
