// The page's check of the input function against the program's own reader: every row of the
// page's table (formula-test.mjs) given to the native program as --input, which must take the
// formula (and go on to wait for its answers) or refuse it with the same reason and column.
//   node web/test/formula-agrees.mjs NATIVE_BUILD/zorvant
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';

import { kFormulas } from './formula-test.mjs';

const program = process.argv[2];
for (const [formula, reason] of kFormulas) {
  // No answers: a program that took the formula ends with "input ended", status 2.
  const run = spawnSync(program, ['--input', formula], { input: '' });
  const firstLine = run.stderr.toString().split('\n')[0];
  const shown = JSON.stringify(formula);
  if (reason === null) {
    assert.equal(firstLine, 'zorvant: input ended', shown);
  } else {
    assert.ok(firstLine.startsWith("zorvant: input function '"), `${shown}: ${firstLine}`);
    assert.ok(firstLine.endsWith(`': ${reason}`), `${shown}: ${firstLine}`);
  }
  assert.equal(run.status, 2, shown);
}
console.log(`formula-agrees: the program reads the page's ${kFormulas.length} formulas alike`);
