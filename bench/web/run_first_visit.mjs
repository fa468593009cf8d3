// A phone's first visit, side by side for two builds (by hand; figures, not a test):
//   node bench/web/run_first_visit.mjs [BUILD_WEB] [OTHER_BUILD_WEB]
// For each build, on a fresh origin and an empty cache, at 412 x 915 (pixel ratio 2.625,
// touch), on a normal connection and on slow 4G (562 ms latency, 180 KB/s, the CPU slowed
// 4x): the bytes transferred (as served: compressed where the build has precompressed
// files), the first frame, "interactive" (the end of the last main-thread task over 50 ms
// after the first frame, or the first frame when none), the long tasks after the first frame
// and their blocking time; then Lighthouse 12's mobile preset (performance, total blocking
// time, time to interactive, speed index, best practices). Lighthouse (pinned 12.2.3) is
// installed on first use into BUILD_WEB/lighthouse/ (LIGHTHOUSE_DIR elsewhere).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { openChromium } from '../../tests/web/chromium.mjs';
import { watchLongTasks } from '../../tests/web/phone_checks.mjs';
import { serve } from '../../scripts/web/serve.mjs';

const builds = [resolve(process.argv[2] || 'build-web')];
if (process.argv[3]) builds.push(resolve(process.argv[3]));
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const UA = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/156.0 Mobile Safari/537.36';
const PROFILES = [
  { name: 'normal', settleMs: 10000 },
  { name: 'slow 4G, CPU 4x', latency: 562, bytesPerSecond: 180 * 1024, cpu: 4, settleMs: 20000 },
];
const GPU = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];

async function visit(browser, folder, profile) {
  const server = await serve(folder, 0);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate({ viewport: PHONE, userAgent: UA });
    await page.evaluateOnNewDocument(watchLongTasks);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: false });
    if (profile.latency) {
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: profile.latency,
        downloadThroughput: profile.bytesPerSecond, uploadThroughput: profile.bytesPerSecond,
      });
    }
    if (profile.cpu) await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
    await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load', timeout: 300000 });
    await page.waitForFunction(() => window.fruitbox && window.fruitbox.state.firstFrameMs, { timeout: 300000, polling: 100 });
    await new Promise((done) => setTimeout(done, profile.settleMs));
    const r = await page.evaluate(() => ({ first: window.fruitbox.state.firstFrameMs, tasks: window.longTasks }));
    const after = r.tasks.filter((t) => t.start >= r.first);
    return {
      bytes: server.bytesSent,
      firstFrameMs: r.first,
      interactiveMs: Math.max(r.first, ...after.map((t) => t.start + t.ms)),
      longTasks: after.length,
      longestMs: Math.max(0, ...after.map((t) => t.ms)),
      blockingMs: after.reduce((sum, t) => sum + Math.max(0, t.ms - 50), 0),
    };
  } finally {
    await context.close();
    server.close();
  }
}

function lighthouseBin(buildWeb) {
  const dir = resolve(process.env.LIGHTHOUSE_DIR || join(buildWeb, 'lighthouse'));
  const bin = join(dir, 'node_modules', '.bin', 'lighthouse');
  if (!existsSync(bin)) {
    mkdirSync(dir, { recursive: true });
    execFileSync('npm', ['install', '--prefix', dir, '--no-audit', '--no-fund', '--loglevel=error', 'lighthouse@12.2.3'], { stdio: 'inherit' });
  }
  return bin;
}

async function lighthouse(bin, folder) {
  const server = await serve(folder, 0);
  const out = mkdtempSync(join(tmpdir(), 'fruitbox-lh-'));
  try {
    const chrome = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
    const flags = ['--headless', ...GPU, ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])];
    await new Promise((done, fail) => {
      import('node:child_process').then(({ execFile }) => execFile(bin, [
        `http://127.0.0.1:${server.address().port}/`, '--only-categories=performance,best-practices',
        '--output=json', `--output-path=${join(out, 'report.json')}`, '--quiet', `--chrome-flags=${flags.join(' ')}`,
        '--max-wait-for-load=120000',
      ], { env: { ...process.env, CHROME_PATH: chrome }, maxBuffer: 1 << 26 }, (e) => (e ? fail(e) : done())));
    });
    const report = JSON.parse(readFileSync(join(out, 'report.json'), 'utf8'));
    const a = report.audits;
    return {
      performance: report.categories.performance.score,
      totalBlockingMs: a['total-blocking-time'].numericValue,
      interactiveMs: a.interactive.numericValue,
      speedIndexMs: a['speed-index'].numericValue,
      bestPractices: report.categories['best-practices'].score,
      consoleErrors: a['errors-in-console'].score === 1 ? 'none' : `${(a['errors-in-console'].details?.items || []).length}`,
    };
  } finally {
    rmSync(out, { recursive: true, force: true });
    server.close();
  }
}

const results = builds.map((folder) => ({ folder, profiles: {} }));
const chromium = await openChromium(builds[0], GPU);
try {
  for (const r of results) {
    for (const profile of PROFILES) r.profiles[profile.name] = await visit(chromium.browser, r.folder, profile);
  }
} finally {
  await chromium.close();
}
const bin = lighthouseBin(builds[0]);
for (const r of results) r.lighthouse = await lighthouse(bin, r.folder);

const s = (ms) => `${(ms / 1000).toFixed(2)} s`;
const rows = [['', ...results.map((r) => r.folder)]];
for (const profile of PROFILES) {
  const p = (r) => r.profiles[profile.name];
  rows.push([`${profile.name}: first visit`, ...results.map((r) => `${(p(r).bytes / 1e6).toFixed(2)} MB`)]);
  rows.push([`${profile.name}: first frame`, ...results.map((r) => s(p(r).firstFrameMs))]);
  rows.push([`${profile.name}: interactive`, ...results.map((r) => s(p(r).interactiveMs))]);
  rows.push([`${profile.name}: long tasks after it`, ...results.map((r) => `${p(r).longTasks} (longest ${Math.round(p(r).longestMs)} ms, blocking ${Math.round(p(r).blockingMs)} ms)`)]);
}
rows.push(['Lighthouse performance', ...results.map((r) => r.lighthouse.performance.toFixed(2))]);
rows.push(['Lighthouse total blocking time', ...results.map((r) => s(r.lighthouse.totalBlockingMs))]);
rows.push(['Lighthouse time to interactive', ...results.map((r) => s(r.lighthouse.interactiveMs))]);
rows.push(['Lighthouse speed index', ...results.map((r) => s(r.lighthouse.speedIndexMs))]);
rows.push(['Lighthouse best practices', ...results.map((r) => `${r.lighthouse.bestPractices.toFixed(2)} (console errors: ${r.lighthouse.consoleErrors})`)]);
const widths = rows[0].map((_, i) => Math.max(...rows.map((row) => String(row[i]).length)));
for (const row of rows) console.log(row.map((c, i) => String(c).padEnd(widths[i])).join('  '));
