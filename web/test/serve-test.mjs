// web/serve.mjs against malformed and hostile paths, sent as raw request lines (a client library
// would refuse or mend them): each gets 400 or 404, never a file from outside the site, and the
// server still serves the site after every one. And the site's files: each with its type, to GET
// and HEAD, also under an address longer than node's default limit on a request's head.
//   node --test web/test/serve-test.mjs
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { serveSite } from '../serve.mjs';

let server;
let work;

before(async () => {
  work = mkdtempSync(join(tmpdir(), 'zorvant-serve-'));
  mkdirSync(join(work, 'site'));
  writeFileSync(join(work, 'site', 'index.html'), 'the page');
  writeFileSync(join(work, 'secret.html'), 'outside the site');
  mkdirSync(join(work, 'site', 'licences'));
  writeFileSync(join(work, 'site', 'licences', 'xterm.js-LICENSE'), 'the licence');
  writeFileSync(join(work, 'site', 'zorvant.wasm'), '\0asm');
  writeFileSync(join(work, 'site', 'notes.xyz'), 'of no known type');
  server = await serveSite(join(work, 'site'));
});

after(() => {
  server.close();
  rmSync(work, { recursive: true, force: true });
});

// The status and body of one raw request.
function request(target, method = 'GET') {
  return new Promise((resolve, reject) => {
    const socket = connect(server.address().port, '127.0.0.1');
    let reply = '';
    socket.setEncoding('latin1');
    socket.on('data', (data) => {
      reply += data;
    });
    socket.on('end', () => {
      const [head, ...body] = reply.split('\r\n\r\n');
      const headers = Object.fromEntries(head.split('\r\n').slice(1).map((line) => {
        const colon = line.indexOf(':');
        return [line.slice(0, colon).toLowerCase(), line.slice(colon + 1).trim()];
      }));
      resolve({ status: Number(head.split(' ')[1]), headers, body: body.join('\r\n\r\n') });
    });
    socket.on('error', reject);
    // Written, not ended: the server closes the connection once it has answered.
    socket.write(`${method} ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`,
                 'latin1');
  });
}

const kBadPaths = [
  ['a malformed escape', '/%E0%A4%A', [400]],
  ['a lone percent sign', '/%', [400]],
  ['an escape of invalid UTF-8', '/%FF.html', [400]],
  ['a NUL escaped', '/index.html%00', [400]],
  ['a NUL escaped before a type', '/%00.html', [400]],
  ['a step out of the folder', '/../secret.html', [404]],
  ['a step out, escaped', '/%2E%2E/secret.html', [404]],
  ['a step out with an escaped slash', '/..%2Fsecret.html', [404]],
  ['a backslash step out', '/..\\secret.html', [404]],
  ['a name not in the site', '/index.txt', [404]],
  ['a folder of the site', '/licences/', [404]],
  ['a folder', '/', [200]],
  ['a path longer than any name', `/${'a'.repeat(5000)}.html`, [400]],
  ['a path longer than the request line may be', `/${'a'.repeat(100000)}`, [400, 431]],
  ['no path at all', '*', [400, 404]],
  ['an absolute URL of another host', 'http://elsewhere.example/index.html', [200, 404]],
];

test('each bad path gets 400 or 404 and the server goes on', async () => {
  for (const [what, target, statuses] of kBadPaths) {
    const { status, body } = await request(target);
    assert.ok(statuses.includes(status), `${what}: status ${status}`);
    assert.ok(!body.includes('outside the site'), `${what}: a file from outside the site`);
    const page = await request('/index.html');
    assert.equal(page.status, 200, `after ${what}`);
    assert.equal(page.body, 'the page', `after ${what}`);
  }
});

test('only GET and HEAD are served', async () => {
  assert.equal((await request('/index.html', 'POST')).status, 404);
});

const kFiles = [
  ['/', 'text/html; charset=utf-8', 'the page'],
  ['/licences/xterm.js-LICENSE', 'text/plain; charset=utf-8', 'the licence'],
  ['/zorvant.wasm', 'application/wasm', '\0asm'],
  ['/notes.xyz', 'application/octet-stream', 'of no known type'],
  // The formula the page writes into the address, past node's default 16 KiB head.
  [`/?input=${'T%2B'.repeat(6000)}`, 'text/html; charset=utf-8', 'the page'],
];

test('every file of the site is served with its type, to GET and to HEAD', async () => {
  for (const [target, type, body] of kFiles) {
    const got = await request(target);
    assert.equal(got.status, 200, target.slice(0, 40));
    assert.equal(got.headers['content-type'], type, target.slice(0, 40));
    assert.equal(got.body, body, target.slice(0, 40));
    const head = await request(target, 'HEAD');
    assert.equal(head.status, 200, `HEAD ${target.slice(0, 40)}`);
    assert.equal(head.headers['content-type'], type, `HEAD ${target.slice(0, 40)}`);
    assert.equal(head.headers['content-length'], String(Buffer.byteLength(body)),
                 `HEAD ${target.slice(0, 40)}`);
    assert.equal(head.body, '', `HEAD ${target.slice(0, 40)}: no body`);
  }
});
