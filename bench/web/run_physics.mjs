// Opens the physics side-by-side page (bench/web/physics.html, copied into build-web/bench/ by
// scripts/web.sh) in headless Chromium and prints its figures.
//   node bench/web/run_physics.mjs [BUILD_WEB]
import { resolve } from 'node:path';
import { openChromium } from '../../tests/web/chromium.mjs';

const buildWeb = resolve(process.argv[2] || 'build-web');
const chromium = await openChromium(buildWeb);
try {
  const page = await chromium.browser.newPage();
  await page.goto(`${chromium.url}bench/physics.html`);
  await page.waitForFunction(() => window.physicsResult, { timeout: 300000 });
  const r = await page.evaluate(() => window.physicsResult);
  if (r.error) throw new Error(r.error);
  const us = (ms) => `${(ms * 1000).toFixed(1)} µs`;
  console.log(`${r.bodies} fruits, step ${r.step.toFixed(4)} s, gravity ${r.gravity} m/s², ` +
    `iterations ${r.iterations.velocity}/${r.iterations.position}, sleeping on; ${r.userAgent}`);
  for (const e of [r.ours, r.matter]) {
    console.log(`${e.name.padEnd(40)} settled in ${e.settleSteps} steps (${e.awakeAfterPour} awake); ` +
      `step at rest ${us(e.restMs)}, woken ${us(e.wokenMs)}`);
  }
  console.log(`Matter.js / ours: at rest ${r.ratio.rest.toFixed(2)}x, woken ${r.ratio.woken.toFixed(2)}x`);
} finally {
  await chromium.close();
}
