// Runs the browser's program (the site's zorvant.js and zorvant.wasm) under node on scripted
// keys, as the terminal program runs on piped ones: the keys from standard input, the
// transcript to standard output, the program's messages to standard error, and its exit status
// as this process's.
//   node run-module.mjs SITE/zorvant [--samples FILE] [--input FORMULA] [--display FILE]
//                      [--terminal] [--key-path LIST] < keys
// SITE/zorvant     the module's path without .js, where a native program's path would stand
// --samples FILE   the samples file of the run is written to FILE
// --input FORMULA  the program's own option, handed to it on its command line
// --display FILE   the bytes the page's terminal received are written to FILE
// --terminal       the keys are decoded as a terminal's (CR is Enter), not as a stream's
// --key-path LIST  the keys are handed over a byte at a time, so that the program waits at every
//                  key, and at every wait each function of the module on the stack must be one
//                  that Asyncify instruments: one that a pattern of LIST (the build's
//                  ASYNCIFY_ONLY list) names. One missing ends the run with status 70, naming it.
//                  So must each function on the stack of a solve's turn (on a terminal's keys).
// --expect-turns   the run ends with status 70 when no solve gave the page a turn
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

const args = process.argv.slice(2);
const program = resolve(args.shift());
const option = (name) => {
  const at = args.indexOf(name);
  return at < 0 ? null : args[at + 1];
};
const terminal = args.includes('--terminal');
const input = option('--input');
const keys = readFileSync(0);
const keyPath = option('--key-path');
const instrumented =
  keyPath === null
    ? []
    : readFileSync(keyPath, 'utf8')
        .split('\n')
        .filter((line) => line !== '')
        .map((pattern) => {
          // Asyncify's patterns: a name, where * stands for any characters.
          const literal = pattern.split('*').map((part) => part.replace(/[.+?^${}()|[\]\\]/g, '\\$&'));
          return new RegExp(`^${literal.join('.*')}$`);
        });
const chunkLimit = keyPath === null ? Infinity : 1;

// The functions of the module on the stack of a wait for keys, innermost first: each of them
// is unwound and rewound by Asyncify, which can only do so where it instrumented them.
function checkKeyPath(wait) {
  const limit = Error.stackTraceLimit;
  Error.stackTraceLimit = Infinity;
  const { stack } = new Error();
  Error.stackTraceLimit = limit;
  for (const line of stack.split('\n')) {
    const frame = /^\s*at (?:(.*) \()?wasm:\/\/[^)]*\)?$/.exec(line);
    if (frame === null) continue;
    const name = frame[1] ?? line.trim();
    // emscripten's forwarders of a call made through JavaScript (an invoke_* around a call that
    // may throw) keep nothing across the wait: the caller's rewind calls them again.
    if (name.startsWith('dynCall_')) continue;
    if (!instrumented.some((pattern) => pattern.test(name))) {
      process.stderr.write(
        `run-module: the path of ${wait} passes through ${name}, which ${keyPath} does not name\n`,
      );
      process.exit(70);
    }
  }
}

const createZorvant = createRequire(import.meta.url)(`${program}.js`);
let offset = 0;
let turns = 0;
const display = [];
let endedWith;
const ended = new Promise((resolveEnded) => {
  endedWith = resolveEnded;
});
const module = {
  zorvantHost: {
    keysAreAStream: !terminal,
    async readKeys(size) {
      if (keyPath !== null) checkKeyPath('a key wait');
      // A terminal's keys never end: past the last one the program would wait for ever.
      if (offset >= keys.length) return terminal ? new Promise(() => {}) : null;
      const chunk = keys.subarray(offset, offset + Math.min(size, chunkLimit));
      offset += chunk.length;
      return chunk;
    },
    // A solve's turn: nothing typed meanwhile. Its path is checked as a key wait's is.
    async takeTurn() {
      if (keyPath !== null) checkKeyPath("a solve's turn");
      turns += 1;
      return new Uint8Array();
    },
    write(bytes) {
      display.push(Buffer.from(bytes));
    },
    ended(status) {
      endedWith(status);
    },
  },
  // The bytes handed over: the module's own loader would fetch them, which node cannot do
  // from a file.
  wasmBinary: readFileSync(`${program}.wasm`),
  arguments: input === null ? [] : ['--input', input],
  print: (text) => process.stderr.write(`${text}\n`),
  printErr: (text) => process.stderr.write(`${text}\n`),
};
createZorvant(module);

const status = await ended;
// A program that ended at its command line (a refused formula) made neither file.
const made = (path) => module.FS.analyzePath(path).exists;
if (made('/tmp/transcript.txt')) process.stdout.write(module.FS.readFile('/tmp/transcript.txt'));
const samples = option('--samples');
if (samples !== null && made('/tmp/samples.tsv')) {
  writeFileSync(samples, module.FS.readFile('/tmp/samples.tsv'));
}
const displayFile = option('--display');
if (displayFile !== null) writeFileSync(displayFile, Buffer.concat(display));
process.exitCode = status;
if (args.includes('--expect-turns') && turns === 0) {
  process.stderr.write('run-module: no solve gave the page its turn\n');
  process.exitCode = 70;
}
