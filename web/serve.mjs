// Serves the site (build-web/site) on 127.0.0.1 only: plain files, each with its content type,
// to GET and HEAD; no listing, nothing outside the folder. A path it cannot read as a name of the
// site (a malformed escape, a NUL, a step out of the folder, one too long for any file) gets 400
// or 404, and the server goes on.
//   node serve.mjs [SITE_DIR] [PORT]      (PORT 0: any free port; the address is printed)
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { basename, dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.ttf': 'font/ttf',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.tsv': 'text/plain; charset=utf-8',
  '.json': 'application/json',
  '.map': 'application/json',
};
// The release's licences/ are plain text, named without an extension of their own
// (xterm.js-LICENSE).
const kLicences = 'licences';
const kTextType = 'text/plain; charset=utf-8';
const kOtherType = 'application/octet-stream';
// Longer than any name in the site by far, short of every system's limit on a path.
const kLongestPath = 1024;
// The page writes its formula into the address (?input=): up to 4,096 characters, each escaped
// as up to 12 (a character of four UTF-8 bytes), with room for the rest of the request's head.
const kLongestHead = 64 * 1024;

// The file under `root` that `url` names, or the status that refuses it.
function fileOf(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
  } catch {
    return { status: 400 };  // a malformed escape, or no URL at all
  }
  if (path.length > kLongestPath || path.includes('\0')) return { status: 400 };
  const file = normalize(join(root, path === '/' ? 'index.html' : path));
  if (!file.startsWith(root + sep)) return { status: 404 };
  const inLicences = basename(dirname(file)) === kLicences;
  return { file, type: kTypes[extname(file)] ?? (inLicences ? kTextType : kOtherType) };
}

// Starts serving `site`; resolves to the server once it listens.
export function serveSite(site, port = 0) {
  const root = resolve(site);
  const server = createServer({ maxHeaderSize: kLongestHead }, async (request, response) => {
    const { file, type, status } = fileOf(root, request.url);
    const head = request.method === 'HEAD';
    if (file === undefined || !(head || request.method === 'GET')) {
      response.writeHead(status ?? 404, { 'Content-Length': 0 }).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': type, 'Content-Length': body.length, 'Cache-Control': 'no-cache',
      }).end(head ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Length': 0 }).end();
    }
  });
  // A request the HTTP parser cannot read is answered 400 and closed; the server goes on.
  server.on('clientError', (error, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  return new Promise((ready) => server.listen(port, '127.0.0.1', () => ready(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const site = process.argv[2] ?? 'build-web/site';
  const server = await serveSite(site, Number(process.argv[3] ?? 8080));
  console.log(`zorvant: serving ${site} on http://127.0.0.1:${server.address().port}/`);
}
