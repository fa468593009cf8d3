// The daily board in the browser: a daily run played by touch on a page served by a local
// fruitbox-board (SQLite), sent by the page itself to its own origin's /board/, played again
// by the board, verified, and shown in the game's board panel. Runs only where a fruitbox-board
// binary is built; otherwise it says so in one line and passes.
//
// What it expects of the board (docs/board.md is the board's own account):
//   FRUITBOX_BOARD_BIN (or build/fruitbox-board, build/board/fruitbox-board) is the binary;
//   `fruitbox-board serve --listen 127.0.0.1:PORT --db FILE --web BUILD_WEB [FRUITBOX_BOARD_ARGS]`
//   serves the web build at / and the API at /v1/ and /board/v1/, and verifies the page's
//   replays with the desktop build (FRUITBOX_BOARD_ARGS names it if the board needs telling).
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

function findBoard() {
  const root = resolve(new URL('../..', import.meta.url).pathname);
  const candidates = [process.env.FRUITBOX_BOARD_BIN, join(root, 'build', 'fruitbox-board'),
    join(root, 'build', 'board', 'fruitbox-board')].filter(Boolean);
  return candidates.find((path) => existsSync(path));
}

function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

async function answered(url, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    try {
      const response = await fetch(url);
      if (response.status < 500) return true;
    } catch {
      // not up yet
    }
    await new Promise((r) => setTimeout(r, 200));
  }
  return false;
}

// On the page already open (its own origin has no board): the panel says so, and a name typed
// into the page's input box goes to the board, which cannot be reached.
async function typeAName(page, { check, dump, tap, until, frames }) {
  await tap(page, 'BoardButton');
  let d = await until(page, (x) => {
    const status = x.objects.find((o) => o.path === 'Canvas/Frame/BoardPanel/Panel/StatusText');
    return status && status.components.Text.text !== '' && !status.components.Text.text.includes('…');
  }, 'the board panel to settle');
  const status = d.objects.find((o) => o.path === 'Canvas/Frame/BoardPanel/Panel/StatusText');
  check(/连不上|cannot be reached/.test(status.components.Text.text),
    `without a board the panel says so (${status.components.Text.text})`);
  await tap(page, 'Canvas/Frame/BoardPanel/Panel/MeTab');
  await tap(page, 'Canvas/Frame/BoardPanel/Panel/MePage/NameRow/NameButton');
  const shown = await page.evaluate(() => {
    const input = document.getElementById('fruitbox-entry');
    return !!input && input.style.display !== 'none' && document.activeElement === input;
  });
  check(shown, 'the rename button brings up the page\'s input box');
  await page.keyboard.type('Ana');
  await frames(page, 3);
  d = await dump(page);
  const typing = d.objects.find((o) => o.path === 'Canvas/Frame/BoardPanel/Panel/MePage/NameRow/NameText');
  check(typing && typing.components.Text.text === 'Ana|', `what is typed shows in the name line (${typing && typing.components.Text.text})`);
  await page.keyboard.press('Enter');
  d = await until(page, (x) => {
    const notice = x.objects.find((o) => o.path === 'Canvas/Frame/BoardPanel/Panel/NoticeText');
    return notice && notice.components.Text.text !== '';
  }, 'the board to answer the name');
  const hidden = await page.evaluate(() => document.getElementById('fruitbox-entry').style.display === 'none');
  check(hidden && d.objects.find((o) => o.path === 'Canvas/Frame/BoardPanel').activeInHierarchy,
    'Return takes the name, the box goes and the panel stays');
  await tap(page, 'Canvas/Frame/BoardPanel/Panel/CloseButton');
}

export async function boardStep({ browser, buildWeb, shots, check, PHONE, UA, dump, tap, until, frames, page: open }) {
  if (open) await typeAName(open, { check, dump, tap, until, frames });
  const binary = findBoard();
  if (!binary) {
    console.log('skip the daily board step: no fruitbox-board binary is built (FRUITBOX_BOARD_BIN)');
    return;
  }
  const folder = mkdtempSync(join(tmpdir(), 'fruitbox-board-web-'));
  const port = await freePort();
  const base = `http://127.0.0.1:${port}`;
  const extra = (process.env.FRUITBOX_BOARD_ARGS || '').split(' ').filter(Boolean);
  const board = spawn(binary, ['serve', '--listen', `127.0.0.1:${port}`, '--db', join(folder, 'board.db'),
    '--web', buildWeb, ...extra], { stdio: ['ignore', 'inherit', 'inherit'] });
  const page = await browser.newPage();
  try {
    check(await answered(`${base}/v1/daily/${new Date().toISOString().slice(0, 10)}/top`, 20000),
      `the board answers on ${base}`);
    await page.emulate({ viewport: PHONE, userAgent: UA });
    await page.goto(`${base}/`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.fruitbox && window.fruitbox.frames() > 2, { timeout: 60000 });
    let d = await dump(page);
    const guide = d.objects.find((o) => o.components.FirstGuide);
    if (guide && guide.components.FirstGuide.knowButton) await tap(page, guide.components.FirstGuide.knowButton);

    // Today's run by touch: a few drops, then out through the pause menu; it is kept and sent.
    await tap(page, 'DailyButton');
    await until(page, (x) => x.scene === 'GameScene', 'the daily run');
    await frames(page, 30);
    for (let i = 0; i < 4; ++i) {
      await page.touchscreen.tap(PHONE.width * 0.8, PHONE.height * 0.85);
      await frames(page, 40);
    }
    await tap(page, 'PauseButton');
    await tap(page, 'Canvas/PauseMenu/QuitButton');
    await until(page, (x) => x.scene === 'GameStart', 'the menu after the run');

    const key = await page.evaluate(() => {
      const text = new TextDecoder().decode(FS.readFile('/records/board-key.json'));
      return JSON.parse(text).public;
    });
    check(/^[0-9a-f]{64}$/.test(key), 'the page made its device key in its records');
    const day = new Date().toISOString().slice(0, 10);
    let mine = null;
    const end = Date.now() + 60000;
    while (Date.now() < end && !mine) {
      const response = await fetch(`${base}/v1/daily/${day}/players/${key}`);
      if (response.status === 200) mine = await response.json();
      else await new Promise((r) => setTimeout(r, 500));
    }
    check(mine !== null, `the board verified the page's run (${mine ? `rank ${mine.rank}, score ${mine.score}` : 'none'})`);
    const top = await (await fetch(`${base}/v1/daily/${day}/top`)).json();
    check(Array.isArray(top.entries) && top.entries.some((e) => mine && e.run === mine.run),
      'and the run is on the day\'s top');

    await tap(page, 'BoardButton');
    d = await until(page, (x) => {
      const status = x.objects.find((o) => o.path === 'Canvas/Frame/BoardPanel/Panel/StatusText');
      const row = x.objects.find((o) => o.path === 'Canvas/Frame/BoardPanel/Panel/TopPage/TopList/Row0/Score');
      return status && row && row.components.Text.text !== '' && !status.components.Text.text.includes('…');
    }, 'the board panel to show the day');
    await page.screenshot({ path: join(shots, 'web_board.png') });
    check(true, 'the board panel shows the day\'s top');
  } catch (e) {
    check(false, `the daily board step went through: ${e.stack || e}`);
    await page.screenshot({ path: join(shots, 'web_board_failure.png') }).catch(() => {});
  } finally {
    await page.close();
    board.kill('SIGTERM');
    rmSync(folder, { recursive: true, force: true });
  }
}
