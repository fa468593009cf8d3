// The web build played in headless Chromium (Debian's) with a phone's screen and touch:
// first start and guide, the start menu, the back action, a run steered and dropped by touch
// up to a merge and a level-up card taken by a tap, the pause menu, the shop, a reload that
// keeps the coins, a purchase journal left behind completed at the next start, and a second
// tab that holds nothing. The game's state comes from the same dump as the desktop's
// automation (window.fruitbox.dump()).
//   node tests/web/browser_test.mjs [BUILD_WEB] [SCREENSHOT_DIR]
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { openChromium } from './chromium.mjs';
import { checkMergeBuzzes } from './haptics_steps.mjs';
import { boardStep } from './board_step.mjs';
import { dailyByTouch } from './daily_touch.mjs';
import { phoneChecks } from './phone_checks.mjs';

const buildWeb = resolve(process.argv[2] || 'build-web');
const shots = resolve(process.argv[3] || join(buildWeb, 'screens'));
mkdirSync(shots, { recursive: true });

const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const UA = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/156.0 Mobile Safari/537.36';

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

// WebGL without a GPU: SwiftShader.
const chromium = await openChromium(buildWeb, ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--ignore-gpu-blocklist']);
const { browser, url } = chromium;

// ---- the page and what it says --------------------------------------------------------
async function openGame(page) {
  await page.emulate({ viewport: PHONE, userAgent: UA });
  // The game's error lines ("E ...") and the page's own errors; its plain lines are many.
  page.on('console', (m) => {
    if (m.type() === 'error' && !m.text().startsWith('I ')) console.log(`  [page] ${m.text()}`);
  });
  page.on('pageerror', (e) => console.log(`  [page exception] ${e.message}`));
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  // The first frames are made in slices under the loading bar; the first whole one is shown.
  await page.waitForFunction(() => window.fruitbox && window.fruitbox.frames() > 2 &&
    window.fruitbox.state.firstFrameMs, { timeout: 60000 });
  return Date.now() - started;
}

async function dump(page) {
  return JSON.parse(await page.evaluate(() => window.fruitbox.dump()));
}
const objectAt = (d, path) => d.objects.find((o) => o.path === path || o.name === path);
// The behaviour of that type on an active object, else on any.
function behaviour(d, type) {
  const all = d.objects.filter((o) => o.components[type]);
  const found = all.find((o) => o.activeInHierarchy) || all[0];
  return found ? found.components[type] : null;
}
const shown = (d, path) => !!(objectAt(d, path) && objectAt(d, path).activeInHierarchy);
const runOf = (d) => behaviour(d, 'GameManager');

// A dump rectangle (drawing pixels, origin bottom-left) to the page's CSS pixels.
function centre(d, path, screenHeight) {
  const o = objectAt(d, path);
  if (!o || !o.rect) throw new Error(`no ${path} on screen`);
  const [x, y, w, h] = o.rect;
  return { x: (x + w / 2) / PHONE.deviceScaleFactor, y: (screenHeight - (y + h / 2)) / PHONE.deviceScaleFactor };
}

async function screenHeight(page) {
  return page.evaluate(() => document.getElementById('canvas').height);
}

async function tap(page, path) {
  const d = await dump(page);
  const at = centre(d, path, await screenHeight(page));
  await page.touchscreen.tap(at.x, at.y);
  await frames(page, 3);
}

async function frames(page, n) {
  const until = (await page.evaluate(() => window.fruitbox.frames())) + n;
  await page.waitForFunction((u) => window.fruitbox.frames() >= u, { timeout: 20000 }, until);
}

async function until(page, predicate, what, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const d = await dump(page);
    if (predicate(d)) return d;
    if (Date.now() > end) {
      await shot(page, 'web_failure');
      throw new Error(`timed out waiting for ${what} (frame ${d.frame}, scene ${d.scene})`);
    }
    await frames(page, 5);
  }
}

// A finger sliding along a line, one move per frame.
async function slide(page, from, to, steps) {
  await page.touchscreen.touchStart(from.x, from.y);
  await frames(page, 1);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await frames(page, 1);
  }
  await page.touchscreen.touchEnd();
  await frames(page, 1);
}

const swipeDrop = (page) => slide(page, { x: 330, y: 650 }, { x: 330, y: 800 }, 4);

async function flushed(page) {
  await page.waitForFunction(() => window.fruitbox.flushed(), { timeout: 10000 });
}

async function shot(page, name) {
  await page.screenshot({ path: join(shots, `${name}.png`) });
}

// ---- the session ------------------------------------------------------------------------
const page = await browser.newPage();
try {
  const loadMs = await openGame(page);
  const firstFrame = await page.evaluate(() => window.fruitbox.state.firstFrameMs);
  console.log(`load: first frame ${Math.round(firstFrame)} ms after navigation (page loaded and 3 frames in ${loadMs} ms)`);
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  check(canvas[0] === Math.floor(412 * 2.625) && canvas[1] === Math.floor(915 * 2.625),
    `the canvas draws at the device's pixel ratio (${canvas.join('x')})`);

  // First start: the guide, then the start menu without a quit button.
  let d = await dump(page);
  const start = behaviour(d, 'StartGameManager');
  const guide = behaviour(d, 'FirstGuide');
  check(d.scene === 'GameStart' && shown(d, guide.guidePanel), 'a first start opens on the guide');
  await shot(page, 'web_guide');
  // The browser keeps the page silent until the first touch; SDL's audio starts with it.
  const audio = () => page.evaluate(() => {
    const sdl = window.fruitbox.module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
  });
  const silentBefore = await audio();
  await tap(page, behaviour(d, 'FirstGuide').knowButton);
  await frames(page, 5);
  // Headless Chromium may let a page play before any touch; a phone's browser does not.
  check((await audio()) === 'running', `sound runs after the first touch (audio ${silentBefore} -> ${await audio()})`);
  d = await dump(page);
  check(!shown(d, guide.guidePanel), 'the guide closes on its button');
  check(start.quitButton === null && !objectAt(d, 'Canvas/Frame/QuitButton'), 'the start menu has no quit button');
  await shot(page, 'web_start');
  const coinsAtStart = d.settings.Money;

  // The browser's back action is the back key: on the bare menu it does nothing.
  await page.evaluate(() => history.back());
  await frames(page, 10);
  d = await dump(page);
  check(d.scene === 'GameStart' && page.url() === url, 'back on the bare menu stays on the menu and the page');

  // A mouse reaches the buttons as a finger does, and keys are keys: Escape closes the shop.
  const shopAt = centre(d, start.shopButton, await screenHeight(page));
  await page.mouse.click(shopAt.x, shopAt.y);
  await frames(page, 3);
  check(shown(await dump(page), start.shopPanel), 'a mouse click opens the shop');
  await page.keyboard.press('Escape');
  await frames(page, 3);
  check(!shown(await dump(page), start.shopPanel), 'and the Escape key closes it');

  // A run, steered by a finger on the left half and dropped by swipes on the right.
  await tap(page, start.startButton);
  d = await until(page, (x) => x.scene === 'GameScene' && runOf(x), 'the run');
  await frames(page, 30);
  const stampAt = async () => objectAt(await dump(page), 'Stamp').position[0];
  const before = await stampAt();
  await slide(page, { x: 100, y: 600 }, { x: 40, y: 600 }, 8);
  const afterLeft = await stampAt();
  check(afterLeft < before, `a finger sliding left moves the dropper left (${before} -> ${afterLeft})`);
  await slide(page, { x: 40, y: 600 }, { x: 120, y: 600 }, 8);
  check((await stampAt()) > afterLeft, 'and sliding right moves it right');

  const fruitCount = (x) => x.objects.filter((o) => o.components.FruitController && o.activeInHierarchy).length;
  const fruitsBefore = fruitCount(await dump(page));
  await swipeDrop(page);
  await frames(page, 40);
  check(fruitCount(await dump(page)) > fruitsBefore, 'a swipe down on the lower right drops the fruit');
  await shot(page, 'web_run');

  // Drops until two fruits merge and then until the experience bar offers a level-up.
  let merged = false;
  let offer = null;
  for (let i = 0; i < 80 && !offer; ++i) {
    await swipeDrop(page);
    await frames(page, 36);
    d = await dump(page);
    if (!merged && runOf(d).Score > 0) {
      merged = true;
      console.log(`  first merge after ${i + 2} drops (score ${runOf(d).Score})`);
    }
    if (runOf(d).isLevelUpMenuActive) offer = d;
  }
  check(merged, 'two fruits of a kind merge and score');
  if (merged) await checkMergeBuzzes(page, check);
  check(!!offer, 'the experience bar fills and a level-up offer opens');
  if (offer) {
    await frames(page, 30);
    await shot(page, 'web_offer');
    const level = runOf(offer).Level;
    const owned = JSON.stringify(runOf(offer).PlayerItems || runOf(offer).ownedItems || null);
    const card = offer.objects.find((o) => o.components.LevelUpOption && o.activeInHierarchy && o.rect);
    await tap(page, card.path);
    d = await until(page, (x) => !runOf(x).isLevelUpMenuActive, 'the offer to close');
    check(runOf(d).Level >= level && JSON.stringify(runOf(d).PlayerItems || runOf(d).ownedItems || null) !== owned,
      'a tap on a card takes it and the run goes on');
  }

  // The pause menu (the button, and back as the back key), the shop over it.
  d = await dump(page);
  await tap(page, 'PauseButton');
  d = await dump(page);
  check(shown(d, 'Canvas/PauseMenu') && d.timeScale === 0, 'the pause button opens the pause menu');
  await page.evaluate(() => history.back());
  await frames(page, 5);
  d = await dump(page);
  check(!shown(d, 'Canvas/PauseMenu') && d.timeScale === 1, 'back resumes the paused run');
  await page.evaluate(() => history.back());
  await frames(page, 5);
  d = await dump(page);
  check(shown(d, 'Canvas/PauseMenu'), 'back in play opens the pause menu');
  await shot(page, 'web_pause');
  await tap(page, 'Canvas/PauseMenu/ShopButton');
  d = await dump(page);
  check(shown(d, 'Canvas/ShopLayout'), 'the pause menu opens the shop');
  await shot(page, 'web_shop');

  // The rewarded video pays 500 coins; a product bought with them changes the coins, the
  // product and its item at once.
  const earned = d.settings.Money;
  check(earned > coinsAtStart, `merges paid coins (${coinsAtStart} -> ${earned})`);
  await tap(page, 'Canvas/ShopLayout/Panel/AdButton');
  await tap(page, 'Canvas/AdLayout/Panel/AdButton');
  await until(page, (x) => behaviour(x, 'HouseVideo') && behaviour(x, 'HouseVideo').finished, 'the video to end', 40000);
  await tap(page, 'HouseVideo/Frame/CloseButton');
  await tap(page, 'Canvas/AdLayout/ThanksPanel/ThankButton');
  d = await dump(page);
  check(d.settings.Money === earned + 500, `the video paid 500 coins (${d.settings.Money})`);
  const shopItem = d.objects.find((o) => o.components.ShopItemUI && o.activeInHierarchy).components.ShopItemUI;
  const productId = shopItem.productEntity;
  const levelBefore = d.products.find((p) => p.Id === productId).Level;
  await tap(page, shopItem.buyButton);
  d = await dump(page);
  const bought = d.products.find((p) => p.Id === productId);
  check(bought.Level === levelBefore + 1 && d.settings.Money < earned + 500,
    `a purchase raises product ${productId} to level ${bought.Level} for ${earned + 500 - d.settings.Money} coins`);
  await shot(page, 'web_shop_bought');

  // Everything saved reaches IndexedDB; a reload keeps it all.
  const records = (x) => JSON.stringify({ settings: x.settings, items: x.items, products: x.products });
  const saved = records(d);
  await flushed(page);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.fruitbox && window.fruitbox.frames() > 2, { timeout: 60000 });
  d = await dump(page);
  check(d.scene === 'GameStart' && records(d) === saved,
    `a reload keeps coins (${d.settings.Money}), best score (${d.settings.HistoryHigh}), settings, items and products`);
  check(!shown(d, behaviour(d, 'FirstGuide').guidePanel), 'and the guide stays dismissed');

  // A purchase journal left by a tab closed between its writes is completed at the next start.
  const coins = d.settings.Money + 1234;
  await flushed(page);
  await page.evaluate((money) => {
    // Emscripten's file system is a global of the page (a classic script's top-level var).
    const bytes = FS.readFile('/records/settings.json');
    const settings = JSON.parse(new TextDecoder().decode(bytes));
    settings.Money = money;
    // The entry names the record it was made against by its digest (FNV-1a, 64 bits), as the
    // game writes it: an entry over a record that moved on since is left alone.
    let hash = 14695981039346656037n;
    for (const byte of bytes) hash = ((hash ^ BigInt(byte)) * 1099511628211n) & 0xffffffffffffffffn;
    const before = hash.toString(16).padStart(16, '0');
    const journal = { records: [{ file: 'settings.json', before, record: settings }] };
    FS.writeFile('/records/purchase.journal.json', JSON.stringify(journal));
    return new Promise((done) => FS.syncfs(false, done));
  }, coins);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.fruitbox && window.fruitbox.frames() > 2, { timeout: 60000 });
  await flushed(page);
  d = await dump(page);
  const journalLeft = await page.evaluate(() => FS.analyzePath('/records/purchase.journal.json').exists);
  check(d.settings.Money === coins && !journalLeft, `a leftover journal is completed at the next start (${d.settings.Money} coins)`);

  // A second tab of the game holds nothing and says so.
  const second = await browser.newPage();
  await second.emulate({ viewport: PHONE, userAgent: UA });
  await second.goto(url, { waitUntil: 'load' });
  await second.waitForFunction(() => window.fruitbox && window.fruitbox.state.elsewhere, { timeout: 20000 });
  const message = await second.evaluate(() => document.getElementById('message').textContent);
  check(message.includes('another tab') && (await second.evaluate(() => window.fruitbox.frames())) === 0,
    `a second tab does not start and says: ${message}`);
  await second.screenshot({ path: join(shots, 'web_second_tab.png') });
  await second.close();
  d = await dump(page);
  check(d.settings.Money === coins, 'the first tab plays on with its records');
  await boardStep({ browser, buildWeb, shots, check, PHONE, UA, dump, tap, until, frames, page });
  await dailyByTouch(page, { dump, tap, frames, until, slide, behaviour, shown, runOf, check, shot, buildWeb });

  // A phone's first visit, offline play, the turn prompt and a new build (phone_checks.mjs).
  const helpers = { PHONE, UA, dump, behaviour, shown, runOf, tap, frames, until, swipeDrop, flushed, shot };
  await phoneChecks({ browser, buildWeb, check, helpers });
} catch (e) {
  check(false, `the session went through: ${e.stack || e}`);
  await shot(page, 'web_failure').catch(() => {});
} finally {
  await chromium.close();
}
console.log(failures ? `${failures} check(s) failed` : 'all browser checks passed');
process.exit(failures ? 1 : 0);
