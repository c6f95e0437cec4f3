// The page's check of its input function (web/check.js) on the site's own module, as the page
// makes it: an instance that never runs main, asked once for each formula, its answer the
// program's first line of refusal or '' for a formula it takes.
//   ZORVANT_SITE=SITE_DIR node --test web/test/check-test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { test } from 'node:test';

const require = createRequire(import.meta.url);
const { formulaChecker, isBuiltIn } = require('../check.js');
const site = resolve(process.env.ZORVANT_SITE ?? 'build-web/site');
const createZorvant = require(join(site, 'zorvant.js'));

const ran = [];
const module = await createZorvant({
  noInitialRun: true,
  wasmBinary: readFileSync(join(site, 'zorvant.wasm')),
  // Never called by the check: a run would need them.
  zorvantHost: new Proxy({}, { get: (_, name) => ran.push(name) }),
  print: (line) => ran.push(line),
  printErr: (line) => ran.push(line),
});
const check = formulaChecker(module);

const refused = (formula, reason) => [formula, `zorvant: input function '${formula}': ${reason}`];
const tooLong = (characters) => `zorvant: input function of ${characters} characters: at most 4096`;

// [formula, what the check says]
const kFormulas = [
  ['1', ''],
  ['exp(-T/2)*cos(2*PI*T)', ''],
  ['MAX(t,pi) + step(T - 1)', ''],
  ['2^3^2 - -T^2', ''],
  ['\t T \t', ''],
  refused('sin(T', "')' expected at column 6"),
  refused('T + Sinn(T)', "unknown name 'Sinn' at column 5"),
  refused('min(T)', "'min' takes 2 arguments, at column 1"),
  refused('sin T', "'(' expected after 'sin' at column 5"),
  refused('T +', "number, name or '(' expected at column 4"),
  refused('(T))', 'operator or end expected at column 4'),
  refused('.5e', 'digit expected at column 4'),
  refused('2 + 1e4933', 'number too large at column 5'),
  refused(`${'('.repeat(65)}T${')'.repeat(65)}`, 'too deeply nested at column 65'),
  [' \t ', "zorvant: input function ' \\011 ': empty"],
  // Characters beyond ASCII reach the program as UTF-8 and are counted as characters.
  refused('T²', 'unexpected character at column 2'),
  refused('T + 😀', 'unexpected character at column 5'),
  // A control character is shown as standard error shows it, as text.
  ['T\x1b[2J', "zorvant: input function 'T\\033[2J': unexpected character at column 2"],
  // The cap: 4096 characters are read, one more is refused for its length alone, however long.
  [`1${' '.repeat(4095)}`, ''],
  [`1${' '.repeat(4096)}`, tooLong(4097)],
  refused('é'.repeat(4096), 'unexpected character at column 1'),
  ['é'.repeat(4097), tooLong(4097)],
  ['1'.repeat(1 << 20), tooLong(1 << 20)],
];

test('the check gives the program\'s refusal, or nothing for a formula it takes', () => {
  for (const [formula, said] of kFormulas) {
    assert.equal(check(formula), said, JSON.stringify(formula.slice(0, 40)));
  }
  // Asked again, in another order: no call leaves anything for the next.
  for (const [formula, said] of [...kFormulas].reverse()) {
    assert.equal(check(formula), said, JSON.stringify(formula.slice(0, 40)));
  }
  assert.deepEqual(ran, [], 'the check instance ran nothing of a session');
});

test('only an empty field or blanks mean the built-in function', () => {
  for (const [text, builtIn] of [['', true], [' \t', true], ['1', false], ['\n', false]]) {
    assert.equal(isBuiltIn(text), builtIn, JSON.stringify(text));
  }
});
