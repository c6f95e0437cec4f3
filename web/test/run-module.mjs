// Runs the browser's program (the site's zorvant.js and zorvant.wasm) under node on scripted
// keys, as the terminal program runs on piped ones: the keys from standard input, the
// transcript to standard output, the program's messages to standard error, and its exit status
// as this process's.
//   node run-module.mjs SITE/zorvant [--samples FILE] [--display FILE] [--terminal] < keys
// SITE/zorvant    the module's path without .js, where a native program's path would stand
// --samples FILE  the samples file of the run is written to FILE
// --display FILE  the bytes the page's terminal received are written to FILE
// --terminal      the keys are decoded as a terminal's (CR is Enter), not as a stream's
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
const keys = readFileSync(0);

const createZorvant = createRequire(import.meta.url)(`${program}.js`);
let offset = 0;
const display = [];
let endedWith;
const ended = new Promise((resolveEnded) => {
  endedWith = resolveEnded;
});
const module = {
  zorvantHost: {
    keysAreAStream: !terminal,
    async readKeys(size) {
      // A terminal's keys never end: past the last one the program would wait for ever.
      if (offset >= keys.length) return terminal ? new Promise(() => {}) : null;
      const chunk = keys.subarray(offset, offset + size);
      offset += chunk.length;
      return chunk;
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
  print: (text) => process.stderr.write(`${text}\n`),
  printErr: (text) => process.stderr.write(`${text}\n`),
};
createZorvant(module);

const status = await ended;
process.stdout.write(module.FS.readFile('/tmp/transcript.txt'));
const samples = option('--samples');
if (samples !== null) writeFileSync(samples, module.FS.readFile('/tmp/samples.tsv'));
const displayFile = option('--display');
if (displayFile !== null) writeFileSync(displayFile, Buffer.concat(display));
process.exitCode = status;
