// The chart of the last solve (web/chart.js): which block of a samples file it draws, its
// ticks, and its points read back against the axes' values for the shapes a solve can take.
//   node --test web/test/chart-test.mjs
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';

import { pointsDiffer } from './chart-points.mjs';

const { lastSolve, ticks, chartSvg } = createRequire(import.meta.url)('../chart.js');

// Two solves of one session, the second stopped by an error after three samples, its cause
// told as a note after the block.
const kSession = `# zorvant 1.0, run 1
# input kind 2, ramp slope 0
# order 1
# numerator, highest power first: 0 1
# denominator, highest power first: 1 1
# time limit 100, 100 steps of 1
# T\tY
0\t0.5
1\t1.25


# zorvant 1.0, run 2
# input kind 4, ramp slope 0
# input function 1/(T-1)
# order 1
# numerator, highest power first: 0 1
# denominator, highest power first: 1 1
# time limit 10, 1000 steps of 0.01
# T\tY
0\t-0.005
0.01\t-0.0150251
0.02\t-2.5E-2
# Error 11  at pgm-ctr: 213
# note: error 11: a division by zero in the input function at T = 0.03
`;

test('the last block of the samples file is the solve drawn', () => {
  assert.deepEqual(lastSolve(kSession), {
    run: 2, timeLimit: 10, steps: 1000, error: 'Error 11  at pgm-ctr: 213',
    samples: [[0, -0.005], [0.01, -0.0150251], [0.02, -0.025]],
  });
  assert.equal(lastSolve(''), null);
  assert.deepEqual(lastSolve(kSession.slice(0, kSession.indexOf('\n\n\n'))).samples,
                   [[0, 0.5], [1, 1.25]]);
});

test('ticks are round steps over the range, its ends included when round', () => {
  const cases = [
    [0, 30, 5, [0, 5, 10, 15, 20, 25, 30]],
    [0, 100, 20, [0, 20, 40, 60, 80, 100]],
    [0, 1, 0.2, [0, 0.2, 0.4, 0.6, 0.8, 1]],
    [-0.5, 1.5, 0.5, [-0.5, 0, 0.5, 1, 1.5]],
    [-10, 0, 2, [-10, -8, -6, -4, -2, 0]],
    [0, 0.79, 0.2, [0, 0.2, 0.4, 0.6]],
    [0, 3e38, 5e37, [0, 5e37, 1e38, 1.5e38, 2e38, 2.5e38, 3e38]],
    [0, 6e-40, 1e-40, [0, 1e-40, 2e-40, 3e-40, 4e-40, 5e-40, 6e-40]],
  ];
  for (const [low, high, step, values] of cases) {
    const got = ticks(low, high);
    const rounded = got.values.map((value) => Number(value.toPrecision(12)));
    assert.deepEqual([Number(got.step.toPrecision(12)), rounded], [step, values],
                     `${low} to ${high}`);
  }
});

// A solve's samples, t = k * dt for k = 0..count-1.
const solveOf = (timeLimit, count, value) => ({
  run: 1, timeLimit, steps: count - 1, error: null,
  samples: Array.from({ length: count }, (_, k) => {
    const t = (timeLimit * k) / Math.max(count - 1, 1);
    return [t, value(t, k)];
  }),
});

test('every sample is a point of the line, where the axes say it is', () => {
  const cases = [
    ['a decaying oscillation', solveOf(30, 1001, (t) => 1 - Math.exp(-0.2 * t) * Math.cos(t))],
    ['only negative values', solveOf(10, 101, (t) => -3 - t)],
    ['all zero', solveOf(10, 101, () => 0)],
    ['one value throughout', solveOf(5, 11, () => 2.5)],
    ['a negative time limit', solveOf(-4, 101, (t) => t * t)],
    ['a time limit of 0', solveOf(0, 11, (t, k) => k)],
    ['near the largest float', solveOf(1, 101, (t) => 3.4e38 * t)],
    ['denormal floats', solveOf(1, 101, (t) => 1e-40 * t)],
    ['one sample', solveOf(1, 1, () => 1)],
  ];
  for (const [name, solve] of cases) {
    const svg = chartSvg(solve);
    assert.equal(pointsDiffer(svg, solve.samples), '', name);
    assert.doesNotMatch(svg, /NaN|Infinity/, name);
    const [, left, top, width, height] =
        /<rect x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)"/.exec(svg).map(Number);
    const points = /<polyline class="samples" points="([^"]*)"/.exec(svg)[1].split(' ');
    assert.ok(points.every((point) => {
      const [x, y] = point.split(',').map(Number);
      return x >= left && x <= left + width && y >= top && y <= top + height;
    }), `${name}: every point inside the frame`);
  }
});

test('the time limit is marked at the right end of the time axis, and an error named', () => {
  const solve = lastSolve(kSession);
  const svg = chartSvg(solve);
  const frame = /<rect x="([\d.]+)" y="[\d.]+" width="([\d.]+)"/.exec(svg);
  const limit = /<line class="time-limit" x1="([\d.]+)"/.exec(svg);
  assert.equal(Number(limit[1]), Number(frame[1]) + Number(frame[2]));
  assert.match(svg, />time limit 10</);
  assert.match(svg, />Stopped: Error 11 {2}at pgm-ctr: 213</);
});
