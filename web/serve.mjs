// Serves the site (build-web/site) on 127.0.0.1 only: plain files, no listing, nothing outside
// the folder.
//   node serve.mjs [SITE_DIR] [PORT]      (PORT 0: any free port; the address is printed)
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.ttf': 'font/ttf',
};

// Starts serving `site`; resolves to the server once it listens.
export function serveSite(site, port = 0) {
  const root = resolve(site);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    const type = kTypes[extname(file)];
    if (!file.startsWith(root + sep) || type === undefined || request.method !== 'GET') {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((ready) => server.listen(port, '127.0.0.1', () => ready(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const site = process.argv[2] ?? 'build-web/site';
  const server = await serveSite(site, Number(process.argv[3] ?? 8080));
  console.log(`zorvant: serving ${site} on http://127.0.0.1:${server.address().port}/`);
}
