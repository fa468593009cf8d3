// What a phone's first visit asks of the page, each on an origin of its own (a server of its
// own, on a port of its own): the bytes transferred, no long task after the first frame,
// no console error, Chromium's installability check, an offline reload that plays a run and
// keeps its records, the prompt to turn the phone (and the run it pauses), and a second build
// served over the first that takes over whole at the next start.
//   await phoneChecks({ browser, buildWeb, check, helpers })   from browser_test.mjs
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../scripts/web/serve.mjs';
import { buildFiles, finish } from '../../scripts/web/finish.mjs';

export const FIRST_VISIT_LIMIT = 2_000_000; // bytes, as served (compressed)
const LONG_TASK_MS = 50;

// Long tasks as the page sees them, from its first moment (page.evaluateOnNewDocument).
export function watchLongTasks() {
  window.longTasks = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.longTasks.push({ start: e.startTime, ms: e.duration });
  }).observe({ type: 'longtask', buffered: true });
}

async function freshOrigin(browser, folder, helpers) {
  const server = await serve(folder, 0);
  // The browser's own context: an incognito one is never installable.
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.evaluateOnNewDocument(watchLongTasks);
  await page.emulate({ viewport: helpers.PHONE, userAgent: helpers.UA });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    server, page, errors, url,
    close: async () => {
      await page.close();
      server.close();
    },
  };
}

const started = (page) => page.waitForFunction(() => window.fruitbox && window.fruitbox.frames() > 2, { timeout: 90000 });
// The offline copy is in place once this build's worker controls the page.
const kept = (page) => page.waitForFunction(() => navigator.serviceWorker.controller &&
  navigator.serviceWorker.controller.state === 'activated', { timeout: 60000 });
const buildOf = (page) => page.evaluate(() => window.fruitbox.state.build);

async function firstVisit(browser, buildWeb, check, helpers) {
  const o = await freshOrigin(browser, buildWeb, helpers);
  try {
    await o.page.goto(o.url, { waitUntil: 'load' });
    await started(o.page);
    await kept(o.page);
    // The start menu's warm-up runs over its first frames: a few seconds of them.
    await helpers.frames(o.page, 240);
    const sent = o.server.bytesSent;
    check(sent <= FIRST_VISIT_LIMIT, `a first visit transfers ${(sent / 1e6).toFixed(2)} MB (at most ${FIRST_VISIT_LIMIT / 1e6} MB), the offline copy included`);
    const { first, tasks } = await o.page.evaluate(() => ({ first: window.fruitbox.state.firstFrameMs, tasks: window.longTasks }));
    const after = tasks.filter((t) => t.start >= first);
    const longest = Math.max(0, ...after.map((t) => t.ms));
    check(after.length === 0, `no main-thread task over ${LONG_TASK_MS} ms after the first frame (${after.length}, longest ${Math.round(longest)} ms; first frame at ${Math.round(first)} ms)${after.length ? ': ' + JSON.stringify(after.map((t) => [Math.round(t.start), Math.round(t.ms)])) : ''}`);
    check(o.errors.length === 0, `a clean load writes no console error${o.errors.length ? ': ' + o.errors.slice(0, 3).join(' | ') : ''}`);
    // Nothing but the records is written into the page's file system (which is memory).
    const written = await o.page.evaluate(() => {
      const found = [];
      const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const path = (dir === '/' ? '' : dir) + '/' + name;
          if (['/dev', '/proc', '/assets', '/records'].includes(path)) continue;
          if (FS.isDir(FS.stat(path).mode)) walk(path);
          else found.push(path);
        }
      };
      walk('/');
      return found;
    });
    check(written.length === 0, `nothing but the records is written to the page's file system (${written.slice(0, 3).join(', ') || 'nothing'})`);
    await encodings(o, check);
    const cdp = await o.page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `Chromium finds the page installable (${JSON.stringify(installabilityErrors.map((e) => e.errorId))})`);
    await offlineRun(o, check, helpers);
  } finally {
    await o.close();
  }
}

// Each file goes in the encoding asked for, with its own type.
async function encodings(o, check) {
  const cases = [['br, gzip', 'br'], ['gzip', 'gzip'], ['identity', null], ['gzip;q=0, br', 'br']];
  const got = [];
  for (const [asked, expected] of cases) {
    const r = await fetch(`${o.url}fruitbox.wasm`, { headers: { 'Accept-Encoding': asked } });
    const encoding = r.headers.get('content-encoding');
    await r.arrayBuffer();
    if (encoding !== expected || r.headers.get('content-type') !== 'application/wasm') got.push(`${asked}: ${encoding}, ${r.headers.get('content-type')}`);
  }
  check(got.length === 0, `the wasm goes as application/wasm in the encoding asked for${got.length ? ': ' + got.join('; ') : ''}`);
}

// Offline, a reload starts the game from the kept files, plays a run and keeps its records.
async function offlineRun(o, check, helpers) {
  const { page } = o;
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  await started(page);
  let d = await helpers.dump(page);
  const guide = helpers.behaviour(d, 'FirstGuide');
  if (helpers.shown(d, guide.guidePanel)) await helpers.tap(page, guide.knowButton);
  const start = helpers.behaviour(d, 'StartGameManager');
  await helpers.tap(page, start.startButton);
  d = await helpers.until(page, (x) => x.scene === 'GameScene' && helpers.runOf(x), 'the offline run');
  const coins = d.settings.Money;
  for (let i = 0; i < 40 && (await helpers.dump(page)).settings.Money === coins; ++i) {
    await helpers.swipeDrop(page);
    await helpers.frames(page, 36);
  }
  d = await helpers.dump(page);
  check(d.settings.Money > coins, `offline, a reload plays a run: merges pay coins (${coins} -> ${d.settings.Money})`);

  // The prompt leaves the run paused: nothing merges any more while the records are read.
  await turnPrompt(page, check, helpers);
  await helpers.flushed(page);
  const money = (await helpers.dump(page)).settings.Money;
  await page.reload({ waitUntil: 'load' });
  await started(page);
  d = await helpers.dump(page);
  check(d.settings.Money === money, `and offline its records stay over the next reload (${d.settings.Money} coins)`);
  await page.setOfflineMode(false);
}

// Sideways, the page asks to turn the phone and the run behind it pauses.
async function turnPrompt(page, check, helpers) {
  const { PHONE } = helpers;
  await helpers.frames(page, 5);
  await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width });
  await helpers.frames(page, 5);
  const prompt = await page.evaluate(() => ({
    shown: getComputedStyle(document.getElementById('turn')).display !== 'none',
    text: document.getElementById('turn-text').textContent,
  }));
  const d = await helpers.dump(page);
  await helpers.shot(page, 'web_turn');
  check(prompt.shown && /竖|upright/.test(prompt.text), `sideways, the page asks to turn the phone: "${prompt.text}"`);
  check(helpers.shown(d, 'Canvas/PauseMenu') && d.timeScale === 0, 'and the run behind it is paused');
  await page.setViewport(PHONE);
  await helpers.frames(page, 5);
  check(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display === 'none'),
    'upright again, the prompt goes');
}

// A copy of the build's served files (and their precompressed forms), for a second build.
function copyBuild(from, to) {
  for (const file of [...buildFiles(from), 'sw.js']) {
    for (const suffix of ['', '.br', '.gz']) cpSync(join(from, file + suffix), join(to, file + suffix));
  }
}

async function takeover(browser, buildWeb, check, helpers) {
  const root = mkdtempSync(join(tmpdir(), 'fruitbox-builds-'));
  const [first, second] = [join(root, 'first'), join(root, 'second')];
  copyBuild(buildWeb, first);
  copyBuild(buildWeb, second);
  // The second build differs in its page: a new build's hash, worker and cache.
  const page2 = join(second, 'index.html');
  writeFileSync(page2, readFileSync(page2, 'utf8').replace('</body>', '<!-- the second build -->\n</body>'));
  const secondBuild = finish(second);
  const o = await freshOrigin(browser, first, helpers);
  try {
    await o.page.goto(o.url, { waitUntil: 'load' });
    await started(o.page);
    await kept(o.page);
    const firstBuild = await buildOf(o.page);
    o.server.folder = second;
    // The next start still runs the first build whole from its copy, while the second installs.
    await o.page.reload({ waitUntil: 'load' });
    await started(o.page);
    const during = await buildOf(o.page);
    await o.page.waitForFunction(async (name) => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0] === name;
    }, { timeout: 60000 }, `fruitbox-build-${secondBuild}`);
    const framesBefore = await o.page.evaluate(() => window.fruitbox.frames());
    await helpers.frames(o.page, 10);
    check(during === firstBuild && (await o.page.evaluate(() => window.fruitbox.frames())) > framesBefore,
      `while a second build installs, the running page stays the first (${firstBuild}) and plays on`);
    await o.page.reload({ waitUntil: 'load' });
    await started(o.page);
    const after = await buildOf(o.page);
    const cached = await o.page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      return (await cache.keys()).length;
    });
    check(after === secondBuild && cached === buildFiles(second).length,
      `the next start runs the second build (${after}) whole: one cache of its ${cached} files, the first's gone`);
  } finally {
    await o.close();
    rmSync(root, { recursive: true, force: true });
  }
}

export async function phoneChecks({ browser, buildWeb, check, helpers }) {
  for (const [what, run] of [['the first visit', firstVisit], ['a second build', takeover]]) {
    try {
      await run(browser, buildWeb, check, helpers);
    } catch (e) {
      check(false, `${what} went through: ${e.stack || e}`);
    }
  }
}
