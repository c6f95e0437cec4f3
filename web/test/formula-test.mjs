// The page's own check of the input function (web/formula.js): each rule of the grammar and
// each refusal with its column, as table rows.
//   node --test web/test/formula-test.mjs
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';

const { formulaRefusal, isBuiltIn } = createRequire(import.meta.url)('../formula.js');

// [formula, the reason it is refused (null: taken)]
export const kFormulas = [
  ['1', null],
  ['sin(T)', null],
  ['step(T) - step(T - 1)', null],
  ['exp(-T/2)*cos(2*PI*T)', null],
  ['min(T, 1)', null],
  ['MAX(t,pi)', null],
  ['-T^2', null],
  ['2^-1', null],
  ['2^3^2', null],
  ['+-+T', null],
  ['1.', null],
  ['.5', null],
  ['1.5E+3 * 2e-2', null],
  ['\t T \t', null],
  ['1e4931', null],
  ['1.18973149535723176502e4932', null],
  ['1.18973149535723176508e4932', 'number too large at column 1'],
  ['2 + 1e4933', 'number too large at column 5'],
  ['0e99999999999', null],
  ['1e-99999', null],
  ['sin(T', "')' expected at column 6"],
  ['sinn', "unknown name 'sinn' at column 1"],
  ['T + Sinn(T)', "unknown name 'Sinn' at column 5"],
  ['min(T)', "'min' takes 2 arguments, at column 1"],
  ['sin(T, 1)', "'sin' takes 1 argument, at column 1"],
  ['sin', "'(' expected after 'sin' at column 4"],
  ['sin T', "'(' expected after 'sin' at column 5"],
  ['T +', "number, name or '(' expected at column 4"],
  ['()', "number, name or '(' expected at column 2"],
  ['T T', 'operator or end expected at column 3'],
  ['(T))', 'operator or end expected at column 4'],
  ['.5e', 'digit expected at column 4'],
  ['1e+', 'digit expected at column 4'],
  ['.', 'digit expected at column 2'],
  ['T $', 'unexpected character at column 3'],
  ['T T $', 'operator or end expected at column 3'],
  ['sinn$', 'unexpected character at column 5'],
  ['1 ; 2', 'unexpected character at column 3'],
  ['T²', 'unexpected character at column 2'],
  [`${'('.repeat(64)}T${')'.repeat(64)}`, null],
  [`${'('.repeat(65)}T${')'.repeat(65)}`, 'too deeply nested at column 65'],
  [`${'-'.repeat(65)}T`, 'too deeply nested at column 65'],
  [`T${'^T'.repeat(65)}`, 'too deeply nested at column 130'],
  ['', 'empty'],
  [' \t ', 'empty'],
];

test('each formula is taken or refused with its reason and column', () => {
  for (const [formula, reason] of kFormulas) {
    assert.equal(formulaRefusal(formula), reason, JSON.stringify(formula));
  }
});

test('only an empty field or blanks mean the built-in function', () => {
  assert.ok(isBuiltIn(''));
  assert.ok(isBuiltIn(' \t'));
  assert.ok(!isBuiltIn('1'));
  assert.ok(!isBuiltIn('\n'));
});
