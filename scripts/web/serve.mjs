// Serves a folder on 127.0.0.1 (the web build; scripts/web.sh --serve) and prints the address.
//   node serve.mjs FOLDER [PORT]     PORT 0 or none: PORT env, else 8024
// Also a module: serve(folder, port) resolves to the server once it listens; server.folder
// may be changed (a new build served over the old), server.bytesSent counts what was sent.
// A file written precompressed beside it (NAME.br, NAME.gz; scripts/web/finish.mjs) is sent
// in the encoding the browser accepts, brotli first, with the type of the file itself.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', // compiled while it streams
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// The encodings the request accepts, as a set of names (q=0 refuses one).
function accepted(header) {
  const names = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

async function readIfFile(path) {
  try {
    if (!(await stat(path)).isFile()) return null;
    return await readFile(path);
  } catch {
    return null;
  }
}

export function serve(folder, port = 0) {
  const server = createServer(async (request, response) => {
    try {
      const root = resolve(server.folder);
      const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
      let file = normalize(join(root, path));
      // Nothing outside the folder, whatever the request says.
      if (file !== root && !file.startsWith(root + sep)) throw new Error('outside');
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const encodings = accepted(request.headers['accept-encoding']);
      let body = null;
      let encoding = null;
      for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
        if (encodings.has(name) && (body = await readIfFile(file + suffix))) {
          encoding = name;
          break;
        }
      }
      if (!body) body = await readFile(file);
      // Kept by the browser but asked again each time: unchanged, the answer is a bodiless 304
      // (the service worker's copy of a build costs no second download).
      const tag = `"${createHash('sha1').update(body).digest('base64url')}${encoding ? '-' + encoding : ''}"`;
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: tag,
        Vary: 'Accept-Encoding',
      };
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      headers['Content-Length'] = body.length;
      if (encoding) headers['Content-Encoding'] = encoding;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
      server.bytesSent += body.length;
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
    }
  });
  server.folder = folder;
  server.bytesSent = 0;
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const folder = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || process.env.PORT || 8024);
  const server = await serve(folder, port);
  console.log(`Fruitbox: http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
