// Debian's Chromium, headless, driven by puppeteer-core from build-web/npm (nothing is
// downloaded), with build-web/ served on 127.0.0.1. For the browser test and the physics page.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { serve } from '../../scripts/web/serve.mjs';

export async function openChromium(buildWeb, extraArgs = []) {
  const require = createRequire(join(buildWeb, 'npm', 'package.json'));
  const puppeteer = require('puppeteer-core');
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  // Root cannot run Chromium's sandbox; everyone else keeps it.
  const args = [...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const server = await serve(buildWeb, 0);
  const browser = await puppeteer.launch({ executablePath, headless: true, args });
  return {
    browser,
    url: `http://127.0.0.1:${server.address().port}/`,
    close: async () => {
      await browser.close();
      server.close();
    },
  };
}
