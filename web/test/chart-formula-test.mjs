// The formula field and the chart of the last solve, in one engine (chromium, or Firefox ESR
// through WebDriver BiDi):
//   - the field's check says what the native program says on standard error for the same
//     --input (the message and its column, the cap of 4096 characters), or nothing when the
//     program takes it; while it holds an error Restart is disabled, says why and starts no
//     run, and the running run goes on untouched;
//   - a solve with the longest formula the cap allows gives the page its turn every 50 ms: the
//     longest gap between two turns stays under 100 ms (the figure is printed);
//   - the chart: after each of two solves every sample of that solve is a point of its line
//     where its axes' values put it (against the native --samples file), kept after the end;
//     "Download chart" gives an SVG document of the same points; Restart clears the chart.
//   node chart-formula-test.mjs ENGINE SITE_DIR NATIVE_BUILD NODE_MODULES   ENGINE: chromium, firefox
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serveSite } from '../serve.mjs';
import { pointsDiffer, samplesOfEachSolve } from './chart-points.mjs';
import { kEngines } from './engines.mjs';
import { checker, testArguments } from './page-checks.mjs';
import { keepSaved, savedFiles } from './saved-files.mjs';

const { engine, paths: [site, nativeBuild], puppeteer } = testArguments();

const { check, end } = checker(engine);

// What the native program says first on standard error for `--input formula` with no keys:
// its refusal, or '' when it takes the formula (and then finds no answers).
function nativeSays(formula) {
  const run = spawnSync(join(nativeBuild, 'zorvant'), ['--input', formula], { input: '' });
  if (run.error) throw run.error;
  const first = run.stderr.toString().split('\n')[0];
  return first === 'zorvant: input ended' ? '' : first;
}

// The longest formula the cap allows of those costly at every step: 682 powers of T.
const kLongest = Array(682).fill('1.1^T').join('+');
// A step into 1/(s + 1), to time 10, fast and plotted; a new run to time 20, accurate, plotted;
// then the end: two solves.
const kTwoSolves = ['2', '1', '0', '1', '1', '1', '10', 'F', 'Y', 'Y', '20', 'A', 'Y', 'N'];
const kFirstSolved = 8;  // the answers given when the first solve has ended
const kSecondSolved = 12;

const samplesFile = join(mkdtempSync(join(tmpdir(), 'zorvant-native-')), 'run.tsv');
spawnSync(join(nativeBuild, 'zorvant'), ['--samples', samplesFile],
          { input: kTwoSolves.map((answer) => `${answer}\n`).join('') });
const nativeSolves = samplesOfEachSolve(readFileSync(samplesFile, 'utf8'));

const server = await serveSite(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), `zorvant-${engine}-`));
const browser = await puppeteer.launch({ headless: true, userDataDir: profile,
                                         ...kEngines[engine]() });
let longestGap = NaN;
let turns = 0;

try {
  const page = await browser.newPage();
  const idle = () => page.waitForFunction(() => window.zorvantPage && window.zorvantPage.idle(),
                                          { polling: 50, timeout: 60000 });
  const ended = () => page.waitForFunction(
      () => window.zorvantPage.run.ended !== null && window.zorvantPage.writesPending === 0,
      { polling: 50, timeout: 30000 });
  // Answers handed to the run as a terminal's keys, each waited for.
  const give = async (answers) => {
    for (const text of answers) {
      await page.evaluate((keys) => {
        const run = window.zorvantPage.run;
        for (const byte of new TextEncoder().encode(keys)) run.queue.push(byte);
        if (run.wake !== null) run.wake();
      }, `${text}\r`);
      await page.waitForFunction(() => window.zorvantPage.idle() ||
                                       window.zorvantPage.run.ended !== null,
                                 { polling: 50, timeout: 60000 });
    }
  };
  const setFormula = (text) => page.$eval('#formula', (field, value) => {
    field.value = value;
    field.dispatchEvent(new Event('input'));
  }, text);
  const shownCheck = () => page.$eval('#formula-check', (node) => node.textContent);
  const restartSays = () => page.$eval('#restart', (button) => (button.disabled ? button.textContent : ''));
  const chartShown = () => page.evaluate(() => {
    const svg = document.querySelector('#chart svg');
    return svg === null ? null : svg.outerHTML;
  });
  const screenText = () => page.evaluate(() => {
    const buffer = window.zorvantPage.terminal.buffer.active;
    let text = '';
    for (let row = 0; row < 25; row += 1) text += `${buffer.getLine(row).translateToString(true)}\n`;
    return text;
  });
  const chartDownloadable = () => page.$eval('#chart-download', (button) => !button.disabled);

  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(url);
  await idle();
  await keepSaved(page);

  // The field's check against the native program's words, a run in progress meanwhile.
  await give(['2']);
  const running = await page.evaluate(() => {
    window.runBefore = window.zorvantPage.run;
    return window.zorvantPage.run.queue.length;
  });
  for (const formula of ['sin(T', 'T + Sinn(T)', 'min(T)', '2 + 1e4933', 'T\x1b[2J',
                         `1${' '.repeat(4096)}`, '1'.repeat(100000), kLongest, 'exp(-T/2)']) {
    await setFormula(formula);
    const said = nativeSays(formula);
    const shown = await shownCheck();
    const name = JSON.stringify(formula.slice(0, 30));
    check(shown === said, `${name}: the page says "${shown.slice(0, 90)}", ` +
                          `the program "${said.slice(0, 90)}"`);
    const waits = await restartSays();
    check(said === '' ? waits === '' : waits.includes('waits for a formula'),
          `${name}: Restart says "${waits}"`);
    if (said !== '') {
      await page.$eval('#restart', (button) => button.click());
      check(await page.evaluate(() => window.zorvantPage.run === window.runBefore),
            `${name}: Restart starts no run`);
    }
  }
  check(await page.evaluate((queued) => window.zorvantPage.run === window.runBefore &&
                                         window.zorvantPage.run.ended === null &&
                                         window.zorvantPage.idle() &&
                                         window.zorvantPage.run.queue.length === queued,
                            running), 'the checks leave the running run as it was');

  // The longest formula: the page's turns during its solve.
  await setFormula(kLongest);
  await page.click('#restart');
  await idle();
  await give(['4', '1', '0', '1', '1', '1', '10']);
  const solveFrom = await page.evaluate(() => {
    window.turnsAt = [];
    window.zorvantPage.atTurn = () => window.turnsAt.push(performance.now());
    return performance.now();
  });
  await give(['A']);
  const turnsAt = await page.evaluate(() => {
    window.zorvantPage.atTurn = null;
    return window.turnsAt;
  });
  const times = [solveFrom, ...turnsAt];
  longestGap = Math.max(...times.slice(1).map((at, i) => at - times[i]));
  turns = turnsAt.length;
  check(turns >= 10 && longestGap < 100,
        `the solve with the longest formula: ${turns} turns, the longest gap ` +
        `${longestGap.toFixed(0)} ms`);
  check((await screenText()).includes('GRAPHIC PLOT'),
        'the solve with the longest formula reaches the plot question');

  // The chart: follows each solve, stays after the end, its download the same, Restart clears.
  await setFormula('');
  await page.click('#restart');
  await idle();
  check(await chartShown() === null && !(await chartDownloadable()),
        'no chart before the first solve');
  const charts = [];
  await give(kTwoSolves.slice(0, kFirstSolved));
  charts.push(['after the first solve', await chartShown(), nativeSolves[0]]);
  await give(kTwoSolves.slice(kFirstSolved, kSecondSolved));
  charts.push(['after the second solve', await chartShown(), nativeSolves[1]]);
  await give(kTwoSolves.slice(kSecondSolved));
  await ended();
  charts.push(['after the end', await chartShown(), nativeSolves[1]]);
  check(nativeSolves.length === 2, `the native session has ${nativeSolves.length} solves`);
  for (const [when, shown, samples] of charts) {
    const differ = shown === null ? 'no chart' : pointsDiffer(shown, samples);
    check(differ === '', `the chart ${when}: ${differ}`);
  }
  await page.click('#chart-download');
  const chartFile = (await savedFiles(page)).find((file) => file.name.endsWith('.svg'));
  check(chartFile !== undefined && /^zorvant-chart-[0-9-]+\.svg$/.test(chartFile.name),
        `Download chart gives ${chartFile?.name}`);
  const chartText = chartFile?.text ?? '';
  check(await page.evaluate((text) => {
    const document = new DOMParser().parseFromString(text, 'image/svg+xml');
    return document.getElementsByTagName('parsererror').length === 0 &&
           document.documentElement.namespaceURI === 'http://www.w3.org/2000/svg' &&
           document.documentElement.localName === 'svg';
  }, chartText), 'the downloaded chart is an SVG document');
  check(pointsDiffer(chartText, nativeSolves[1]) === '',
        `the downloaded chart holds the last solve: ${pointsDiffer(chartText, nativeSolves[1])}`);
  await page.click('#restart');
  await idle();
  check(await chartShown() === null && !(await chartDownloadable()), 'Restart clears the chart');
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

console.log(`chart and formula test (${engine}): ${turns} turns of the page in the solve with ` +
            `the longest formula (${kLongest.length} characters), at most ` +
            `${longestGap.toFixed(0)} ms apart`);
end('chart and formula test');
