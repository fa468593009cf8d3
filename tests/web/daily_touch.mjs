// A daily run recorded by touch in the browser, where every new touch has a new, higher id:
// played to its end (the pause menu's quit), its replay's fingers numbered from 1, watched in
// the page to the same score, and written out for the native builds to verify
// (scripts/cross_verify.sh, CROSS_VERIFY_REPLAYS).
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';

// h: the browser test's helpers and the page's build folder.
export async function dailyByTouch(page, h) {
  const { dump, tap, frames, until, slide, behaviour, shown, runOf, check, shot } = h;
  let d = await until(page, (x) => x.scene === 'GameStart' && behaviour(x, 'StartGameManager'), 'the start menu');
  const start = behaviour(d, 'StartGameManager');
  await tap(page, start.dailyButton);
  d = await until(page, (x) => x.scene === 'GameScene' && runOf(x) && runOf(x).dailyDate, 'the daily run');
  const date = runOf(d).dailyDate;

  // Steering and drops, each a new finger: a few dozen touches, two at once at the end.
  for (let i = 0; i < 16; ++i) {
    await slide(page, { x: 100, y: 600 }, { x: 60 + 10 * (i % 8), y: 600 }, 5);
    await slide(page, { x: 330, y: 650 }, { x: 330, y: 800 }, 4);
    await frames(page, 30);
  }
  await page.touchscreen.touchStart(100, 600);
  await frames(page, 2);
  await page.evaluate(() => {
    // A second finger down beside the first, through the page's own touch events.
    const canvas = document.getElementById('canvas');
    const touch = (id, x, y) => new Touch({ identifier: id, target: canvas, clientX: x, clientY: y });
    canvas.dispatchEvent(new TouchEvent('touchstart', { bubbles: true, cancelable: true,
      touches: [touch(77, 330, 650)], changedTouches: [touch(77, 330, 650)] }));
    canvas.dispatchEvent(new TouchEvent('touchend', { bubbles: true, cancelable: true,
      touches: [], changedTouches: [touch(77, 330, 650)] }));
  });
  await frames(page, 2);
  await page.touchscreen.touchEnd();
  await frames(page, 10);
  const played = runOf(await dump(page)).Score;
  await tap(page, 'PauseButton');
  await tap(page, 'Canvas/PauseMenu/QuitButton');
  d = await until(page, (x) => x.scene === 'GameStart', 'the menu after the daily run');
  await frames(page, 5);

  const bytes = Buffer.from(await page.evaluate(
    (name) => Array.from(FS.readFile(`/records/replays/best-${name}.replay`)), date));
  const text = (bytes[0] === 0x1f && bytes[1] === 0x8b ? gunzipSync(bytes) : bytes).toString('utf8');
  const header = (key) => (text.match(new RegExp(`^# ${key} (.*)$`, 'm')) || [])[1];
  const fingers = [...text.matchAll(/^touch (\d+) /gm)].map((m) => Number(m[1]));
  check(fingers.length > 0 && Math.max(...fingers) <= 2 && !fingers.includes(0),
    `a daily run by touch records its fingers from 1 (${[...new Set(fingers)].sort().join(', ')} over ${fingers.length} touch lines)`);
  check(Number(header('score')) === played && /^0\.1\.0\+[0-9a-f]{12}$/.test(header('version') || ''),
    `its replay claims the run's score ${played} and names the build ${header('version')}`);
  const saved = join(h.buildWeb, 'daily_touch.replay');
  writeFileSync(saved, bytes);
  console.log(`  the replay for the native builds: ${saved}`);

  // Watched in the page: the same run to the same score, then back to the menu.
  await tap(page, behaviour(d, 'StartGameManager').watchButton);
  d = await until(page, (x) => shown(x, 'ReplayCanvas/Frame/ReplayMark'), 'the replay');
  await shot(page, 'web_daily_replay');
  // It ends as the run did, by the pause menu's quit: the last score seen before is the run's.
  let watched = null;
  d = await until(page, (x) => {
    if (x.scene === 'GameScene' && runOf(x)) watched = runOf(x).Score;
    return x.scene === 'GameStart';
  }, 'the replay to play out', 120000);
  check(watched === played, `watched in the page it scores ${watched} again and ends on the menu`);
}
