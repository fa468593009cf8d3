// The last step of the web build (scripts/web.sh): in the build folder, names the build by a
// hash of its files, writes the service worker that keeps them (app/web/sw.js with the hash
// and each file's SHA-256), and writes every file also precompressed (NAME.br, NAME.gz) for
// the serve script or any static server to send as the browser asks.
//   node scripts/web/finish.mjs BUILD_WEB [BUILD_ID]     prints the build's name
// BUILD_ID (the game's build id, once `fruitbox --version` has one) goes before the hash in the
// name; the hash stays, so that two builds of one id with other files never share a cache.
// Run again on a folder (a file changed), it names the new build.
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const BUILD_META = /(<meta name="fruitbox-build" content=")[^"]*(")/;
const SIZES_META = /(<meta name="fruitbox-sizes" content=")[^"]*(")/;

// What a start of the game needs: the page, its code, its data, what installs it.
export function buildFiles(folder) {
  const icons = readdirSync(join(folder, 'icons')).filter((f) => f.endsWith('.png')).sort();
  return ['index.html', 'fruitbox.js', 'fruitbox.wasm', 'fruitbox.data', 'manifest.webmanifest',
    ...icons.map((f) => `icons/${f}`)];
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest();

export function finish(folder, buildId = '') {
  folder = resolve(folder);
  const files = buildFiles(folder);
  // The page carries the sizes of what it loads (for its loading bar) and the hash, which is
  // made with its own place left empty.
  const sizes = ['wasm', 'data'].map((kind) => `${kind}=${statSync(join(folder, `fruitbox.${kind}`)).size}`).join(' ');
  const page = readFileSync(join(folder, 'index.html'), 'utf8').replace(SIZES_META, `$1${sizes}$2`);
  if (!BUILD_META.test(page)) throw new Error('index.html has no fruitbox-build meta');
  const whole = createHash('sha256');
  for (const file of files) {
    const bytes = file === 'index.html' ? Buffer.from(page.replace(BUILD_META, '$1$2')) : readFileSync(join(folder, file));
    whole.update(file).update(sha256(bytes));
  }
  const hash = whole.digest('hex').slice(0, 12);
  const build = buildId ? `${buildId.replace(/[^A-Za-z0-9.+_-]/g, '_')}-${hash}` : hash;
  writeFileSync(join(folder, 'index.html'), page.replace(BUILD_META, `$1${build}$2`));

  const hashes = {};
  for (const file of files) hashes[file] = 'sha256-' + sha256(readFileSync(join(folder, file))).toString('base64');
  const worker = readFileSync(join(here, '../../app/web/sw.js'), 'utf8')
    .replace("'@BUILD@'", JSON.stringify(build))
    .replace('@FILES@', JSON.stringify(hashes, null, 2));
  writeFileSync(join(folder, 'sw.js'), worker);

  for (const file of [...files, 'sw.js']) {
    const path = join(folder, file);
    const bytes = readFileSync(path);
    writeFileSync(`${path}.br`, brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }));
    writeFileSync(`${path}.gz`, gzipSync(bytes, { level: 9 }));
  }
  return build;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  console.log(finish(process.argv[2] || 'build-web', process.argv[3] || ''));
}
