// The site in one engine (headless chromium or Firefox ESR, web/test/engines.mjs), against the
// native program:
//   - the worked step example typed key by key (the table with its pauses, a new run with the
//     plot, then the end), xterm.js's screen compared with the native program's at every key
//     wait; keys typed after the end change nothing; the downloads then equal the native
//     --samples file and transcript;
//   - the guide: its heading; the manual page loads; no link leaves the site; "Restart and type
//     the worked example" types the README's worked plot session, its screen the native
//     program's at every key wait;
//   - Restart at once after an Esc (or ESC [, ESC O) that waits for its timeout: the new run's
//     screen is a fresh start's, and it goes on as one;
//   - Ctrl-C and Ctrl-\ during the order-8190 accurate solve: the status says it computes
//     meanwhile (and the worked example is disabled), the run ends with 130 or 131 and no next
//     question is drawn;
//   - the input function of kind 4: a bad formula shows the program's own refusal and starts
//     no run (Restart disabled, saying why), a good one is the next run's, named in the address
//     and the status, and its session's downloads equal the native program's with --input;
//     ?input= fills the field for the first run;
//   - the notes listed beside the terminal as the native program's standard error has them,
//     an error stop's cause in the status line too, and cleared by Restart;
//   - after a forced collection only the current run's module is alive (chromium only: a
//     collection is forced through its DevTools protocol); no request failed or went elsewhere.
// Saves screenshots of the step example's plot, of the worked example's and of its chart
// (ENGINE-plot.png, ENGINE-example.png, ENGINE-chart.png). Then prints the figures: the first
// paint, the order-8190 accurate solve on the page beside the native software-format build's
// (bench/solve_cost, run in turn with it), the site's size.
//   node browser-test.mjs ENGINE SITE_DIR NATIVE_BUILD NODE_MODULES OUT_DIR SOFT_BUILD
// ENGINE: chromium or firefox.
// NODE_MODULES: where `npm ci` put puppeteer-core (build-web/npm/node_modules).
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite } from '../serve.mjs';
import { allowDownloads, launchEngine } from './engines.mjs';
import { checker, screenRows, testArguments } from './page-checks.mjs';

const { engine, paths: [site, nativeBuild, , out, softBuild], puppeteer } = testArguments();
const source = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
mkdirSync(out, { recursive: true });

// The worked step example's answers: 1/(s + 1), step, to time 100, fast; no plot, the table
// and its six pauses; a new run, fast again, with the plot; then the end.
const kAnswers = ['2', '1', '0', '1', '1', '1', '100', 'F', 'N', '', '', '', '', '', '', '',
                  'Y', '100', 'F', 'Y', 'N'];
const kPlotAnswer = 19;  // the plot is on the screen when the answer after this one is asked
// The largest accurate solve: a numerator of all ones over s^8189 (s + 1), a step, to time 10
// (the system of bench/solve_cost), up to the fast-or-accurate question.
const kOrder = 8190;
const kLargest = ['2', String(kOrder), ...Array(kOrder + 1).fill('1'), '1', '1',
                  ...Array(kOrder - 1).fill('0'), '10'];

const { check, failures } = checker(engine);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function native(args, input) {
  const run = spawnSync(args[0], args.slice(1), { input, maxBuffer: 1 << 26 });
  if (run.error) throw run.error;
  return run;
}

// The native program's screen at each key wait and at the end, for answers ended by CR.
function nativeScreens(answers) {
  const keys = answers.map((answer) => `${answer}\r`).join('');
  return native([join(nativeBuild, 'tests/zorvant_session_frames'), 'screens'], keys).stdout
      .toString('utf8').split('\f\n').slice(0, -1).map((screen) => screen.split('\n').slice(0, 25));
}

const workedScreens = nativeScreens(kAnswers);
const samplesFile = join(mkdtempSync(join(tmpdir(), 'zorvant-native-')), 'run.tsv');
const pipeRun = native([join(nativeBuild, 'zorvant'), '--samples', samplesFile],
                       kAnswers.map((answer) => `${answer}\n`).join(''));
const nativeSamples = readFileSync(samplesFile);
const nativeTranscript = pipeRun.stdout;

// The README's worked plot session; the page types it up to the new-run question.
const readmeSession = /^printf '%s\\n' (.*) \| zorvant > plot\.txt$/m
    .exec(readFileSync(join(source, 'README.md'), 'utf8'));
const exampleAnswers = readmeSession === null ? [] : readmeSession[1].split(' ').slice(0, -1);
check(exampleAnswers.length > 0, "the README's worked plot session is found");

const server = await serveSite(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), `zorvant-${engine}-`));
const downloads = mkdtempSync(join(tmpdir(), 'zorvant-downloads-'));
const browser = await launchEngine(puppeteer, engine, profile, downloads);

try {
  const page = await browser.newPage();
  const requests = [];
  const failed = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('requestfailed', (request) => failed.push(`${request.url()} (failed)`));
  page.on('response', (response) => {
    if (response.status() >= 400) failed.push(`${response.url()} (${response.status()})`);
  });
  await page.setViewport({ width: 1280, height: 620 });
  await page.goto(url);
  await allowDownloads(page, engine, downloads);
  const cdp = engine === 'chromium' ? await page.createCDPSession() : null;
  const idle = () => page.waitForFunction(() => window.zorvantPage && window.zorvantPage.idle(),
                                          { polling: 'raf', timeout: 30000 });
  const ended = () => page.waitForFunction(
      () => window.zorvantPage.run.ended !== null && window.zorvantPage.writesPending === 0,
      { polling: 'raf', timeout: 30000 });
  const screen = () => screenRows(page);
  const status = () => page.$eval('#status', (element) => element.textContent);
  // The chart's SVG as the page shows it (null: none).
  const chartShown = () => page.evaluate(() => {
    const svg = document.querySelector('#chart svg');
    return svg === null ? null : svg.outerHTML;
  });
  // Keys handed to the run at once, as a terminal's bytes.
  const give = (text) => page.evaluate((keys) => {
    const run = window.zorvantPage.run;
    for (const byte of new TextEncoder().encode(keys)) run.queue.push(byte);
    if (run.wake !== null) run.wake();
  }, text);
  // Each run's module, held weakly: collected once nothing of the page refers to it.
  const track = () => page.evaluate(() => {
    window.runModules = window.runModules ?? [];
    window.runModules.push(new WeakRef(window.zorvantPage.run.module));
  });
  const restart = async () => {
    await page.click('#restart');
    await idle();
    await track();
    await page.focus('.xterm-helper-textarea');
  };
  const differs = (shown, expected, what) => {
    if (expected !== undefined && shown.join('\n') === expected.join('\n')) return false;
    console.error(`${what}:\n--- native\n${(expected ?? []).join('\n')}\n--- page\n${shown.join('\n')}`);
    return true;
  };

  await idle();
  await track();
  const firstPaint = await page.evaluate(() => window.zorvantPage.firstWriteAt);
  await page.focus('.xterm-helper-textarea');

  // The worked step example, every key typed one at a time, the screen compared at each wait.
  let wait = 0;
  let differing = 0;
  const compare = async () => {
    if (differs(await screen(), workedScreens[wait], `screen at key wait ${wait}`)) differing += 1;
    wait += 1;
  };
  for (const [index, answer] of kAnswers.entries()) {
    if (index === kPlotAnswer + 1) await page.screenshot({ path: join(out, `${engine}-plot.png`) });
    for (const key of answer) {
      await compare();
      await page.keyboard.type(key);
      await idle();
    }
    await compare();
    await page.keyboard.press('Enter');
    if (index < kAnswers.length - 1) await idle();
  }
  await ended();
  await compare();
  check(differing === 0, `${differing} of ${wait} screens differ from the native program's`);
  check(wait === workedScreens.length, `${wait} key waits on the page, ${workedScreens.length} native`);
  check((await status()).includes('status 0'), `the page says "${await status()}"`);

  // Keys after the end: the run, its screen and the focus stay as they were.
  const finished = await screen();
  await page.evaluate(() => {
    window.finishedRun = window.zorvantPage.run;
  });
  for (const key of ['Enter', ' ', 'Enter', 'KeyY', 'Enter']) await page.keyboard.press(key);
  await sleep(300);
  check(await page.evaluate(() => {
    const same = window.zorvantPage.run === window.finishedRun;
    delete window.finishedRun;
    return same;
  }), 'keys after the end leave the finished run in place');
  check(!differs(await screen(), finished, 'the screen after keys typed after the end'),
        'keys after the end change nothing on the screen');
  check(await page.evaluate(() => document.activeElement.id !== 'restart'),
        'the focus is not on Restart after the end');

  // The two downloads, as the buttons give them, after those keys.
  // The file a click saves, under the name the page gives it: what it is and the moment (each
  // name new, web/test/visitor-test.mjs holds them apart). Whole once the browser has no part
  // file left and its size holds.
  const downloaded = async (button, what) => {
    const before = new Set(readdirSync(downloads));
    await page.click(button);
    let size = -1;
    for (let i = 0; i < 100; i += 1) {
      await sleep(50);
      const names = readdirSync(downloads);
      const made = names.filter((name) => !before.has(name) && what.test(name));
      if (made.length !== 1 || names.some((name) => /\.(part|crdownload)$/.test(name))) continue;
      const file = join(downloads, made[0]);
      if (statSync(file).size === size) return readFileSync(file);
      size = statSync(file).size;
    }
    return null;
  };
  const kSamplesName = /^zorvant-samples-[0-9-]+\.tsv$/;
  const kTranscriptName = /^zorvant-transcript-[0-9-]+\.txt$/;
  const samples = await downloaded('#samples', kSamplesName);
  check(samples !== null && samples.equals(nativeSamples),
        'the downloaded samples equal the native --samples file');
  const transcript = await downloaded('#transcript', kTranscriptName);
  check(transcript !== null && transcript.equals(nativeTranscript),
        'the downloaded transcript equals the native transcript');

  // The guide: a heading and the manual (tests/system/question_lists_test.cpp holds the page's
  // list of questions to the prompts the program prints).
  check((await page.$eval('h1', (element) => element.textContent)).includes('zorvant'),
        'the page has its heading');
  const links = await page.$$eval('a[href]', (anchors) => anchors.map((anchor) => anchor.href));
  const manual = await browser.newPage();
  manual.on('request', (request) => requests.push(request.url()));
  manual.on('response', (response) => {
    if (response.status() >= 400) failed.push(`${response.url()} (${response.status()})`);
  });
  const manualResponse = await manual.goto(`${url}manual.html`);
  check(manualResponse.status() === 200 &&
        (await manual.$eval('body', (body) => body.textContent)).includes('DESCRIPTION'),
        'the manual page loads');
  links.push(...await manual.$$eval('a[href]', (anchors) => anchors.map((anchor) => anchor.href)));
  check(links.includes(`${url}manual.html`), 'the page links the manual');
  const outward = links.filter((link) => !link.startsWith(url));
  check(outward.length === 0, `links that leave the site: ${outward.join(' ')}`);
  await manual.close();

  // "Restart and type the worked example": the screen at every key wait the native program's.
  const exampleScreens = nativeScreens(exampleAnswers);
  const typedKeys = exampleAnswers.join('\r').length + 1;
  await page.evaluate(() => {
    window.exampleScreens = [];
    window.zorvantPage.atExampleKey = () => {
      const buffer = window.zorvantPage.terminal.buffer.active;
      const rows = [];
      for (let row = 0; row < 25; row += 1) {
        rows.push(buffer.getLine(row).translateToString(true).replace(/ +$/, ''));
      }
      window.exampleScreens.push(rows);
    };
  });
  await page.click('#example');
  await page.waitForFunction((count) => window.exampleScreens.length === count,
                             { polling: 100, timeout: 60000 }, typedKeys + 1);
  await track();
  const shownByExample = await page.evaluate(() => window.exampleScreens);
  const exampleDiffering = shownByExample.filter(
      (shown, at) => differs(shown, exampleScreens[at], `the example's screen at key wait ${at}`));
  check(exampleDiffering.length === 0,
        `${exampleDiffering.length} of ${typedKeys + 1} screens of the example differ`);
  check(shownByExample.at(-1).join('\n').includes('DO YOU WISH A NEW PLOT'),
        'the example ends at the new-run question, its plot on the screen');
  await page.screenshot({ path: join(out, `${engine}-example.png`) });
  await (await page.$('#chart-section')).screenshot({ path: join(out, `${engine}-chart.png`) });
  check(await chartShown() !== null, "the worked example's solve is charted");

  // Restart while an Esc waits for its timeout: the old run's wait and timer are gone, so
  // nothing of it reaches the new run's screen.
  for (const escape of ['\x1b', '\x1b[', '\x1bO']) {
    await restart();
    await give('2\r');
    await idle();
    await give('9999999');
    await idle();
    await page.evaluate((bytes) => {
      const run = window.zorvantPage.run;
      for (const byte of new TextEncoder().encode(bytes)) run.queue.push(byte);
      if (run.wake !== null) run.wake();
      document.getElementById('restart').click();
    }, escape);
    await sleep(250);  // past the old Esc's 100 ms
    await idle();
    await track();
    const name = JSON.stringify(escape);
    check(!differs(await screen(), workedScreens[0], `the fresh start after ${name} and Restart`),
          `after ${name} and Restart the screen is a fresh start's`);
    await give('2\r1\r');
    await idle();
    check(!differs(await screen(), workedScreens[4], `the new run after ${name} and Restart`),
          `after ${name} and Restart the new run goes on as a fresh one`);
  }

  // The input function of kind 4: a bad formula shows its reason and keeps Restart from
  // starting a run; a good one is the input of the next run, in the address, the status and
  // the downloads, and the session equals the native program's with --input.
  const kFormula = 'sin(T) + 0.5*T';
  const kindFour = ['4', '1', '0', '1', '1', '1', '10', 'F', 'N', 'Y', 'N'];
  const formulaSamples = join(mkdtempSync(join(tmpdir(), 'zorvant-native-')), 'run.tsv');
  const formulaRun = native([join(nativeBuild, 'zorvant'), '--input', kFormula, '--samples',
                             formulaSamples], kindFour.map((answer) => `${answer}\n`).join(''));
  const typeFormula = async (text) => {
    await page.focus('#formula');
    await page.$eval('#formula', (field) => field.select());
    await page.keyboard.press('Backspace');
    if (text !== '') await page.type('#formula', text);
  };
  await page.evaluate(() => {
    window.runBefore = window.zorvantPage.run;
  });
  const checkShown = () => page.$eval('#formula-check', (element) => element.textContent);
  const restartSays = () => page.$eval('#restart', (button) => button.disabled ? button.textContent : '');
  await typeFormula('sin(T');
  const refusal = await checkShown();
  check(refusal === "zorvant: input function 'sin(T': ')' expected at column 6",
        `a bad formula shows the program's refusal, not "${refusal}"`);
  check((await restartSays()).includes('waits for a formula'),
        `Restart is disabled while the formula has an error and says why: "${await restartSays()}"`);
  await page.$eval('#restart', (button) => button.click());
  check(await page.evaluate(() => {
    const same = window.zorvantPage.run === window.runBefore;
    delete window.runBefore;
    return same;
  }), 'a bad formula starts no run');
  await typeFormula(kFormula);
  check(await checkShown() === '' && await restartSays() === '',
        'a good formula shows no error and Restart takes it');
  await restart();
  const address = await page.evaluate(() => window.location.search);
  check(address === `?input=${encodeURIComponent(kFormula)}` && address.includes('%2B'),
        `the address names the formula: ${address}`);
  check((await status()).includes(kFormula), `the status names the formula: "${await status()}"`);
  for (const answer of kindFour) {
    await give(`${answer}\r`);
    if (answer !== kindFour.at(-1)) await idle();
  }
  await ended();
  const formulaSamplesShown = await downloaded('#samples', kSamplesName);
  check(formulaSamplesShown !== null && formulaSamplesShown.equals(readFileSync(formulaSamples)),
        'the kind-4 samples equal the native --input --samples file');
  const formulaTranscript = await downloaded('#transcript', kTranscriptName);
  check(formulaTranscript !== null && formulaTranscript.equals(formulaRun.stdout),
        'the kind-4 transcript equals the native --input transcript');
  check(formulaRun.status === 0, `the native kind-4 session ends with ${formulaRun.status}`);

  // The notes: listed beside the terminal as the native program writes them on standard error,
  // the cause of an error stop in the status line too; Restart clears them.
  const kNoteLine = 'zorvant: note: ';
  const notedAnswers = ['2', '1', '0', '1,5', '0', '1', '100', 'F'];
  const nativeNotes = native([join(nativeBuild, 'zorvant')],
                             notedAnswers.map((answer) => `${answer}\n`).join(''))
      .stderr.toString('utf8').split('\n').filter((line) => line.startsWith(kNoteLine))
      .map((line) => line.slice(kNoteLine.length));
  const shownNotes = () => page.$$eval('#notes li', (items) => items.map((item) => item.textContent));
  await restart();
  for (const answer of notedAnswers) {
    await give(`${answer}\r`);
    if (answer !== notedAnswers.at(-1)) await idle();
  }
  await ended();
  const notes = await shownNotes();
  check(nativeNotes.length === 2 && notes.join('\n') === nativeNotes.join('\n'),
        `the page's notes ${JSON.stringify(notes)}, the native ${JSON.stringify(nativeNotes)}`);
  check((await status()).includes(nativeNotes.at(-1)),
        `the status gives the stop's cause: "${await status()}"`);
  await restart();
  check((await shownNotes()).length === 0, 'Restart clears the notes');

  // Opened with ?input=: a good formula is the first run's, a bad one starts no run.
  for (const [formula, runs] of [['exp(-T)', true], ['1+', false]]) {
    const opened = await browser.newPage();
    opened.on('response', (response) => {
      if (response.status() >= 400) failed.push(`${response.url()} (${response.status()})`);
    });
    await opened.goto(`${url}?input=${encodeURIComponent(formula)}`);
    await opened.waitForFunction(() => window.zorvantPage &&
        document.getElementById('status').textContent !== 'Starting…', { timeout: 30000 });
    const field = await opened.$eval('#formula', (input) => input.value);
    const shown = await opened.$eval('#status', (element) => element.textContent);
    check(field === formula, `?input= fills the field with ${JSON.stringify(field)}`);
    if (runs) {
      await opened.waitForFunction(() => window.zorvantPage.idle(), { timeout: 30000 });
      check((await opened.$eval('#status', (element) => element.textContent)).includes(formula),
            `the first run takes ?input=${formula}`);
    } else {
      check(await opened.evaluate(() => window.zorvantPage.run === null) &&
            (await opened.$eval('#formula-check', (element) => element.textContent))
                .includes("number, name or '(' expected at column 3"),
            `?input=${formula} shows its error and starts no run ("${shown}")`);
    }
    await opened.close();
  }

  await typeFormula('');

  // Ctrl-C and Ctrl-\ during the largest accurate solve: the solve ends there. The answer that
  // starts the solve returns once the page has its first turn in it, and each call to the page
  // waits for its next turn, so Ctrl is held down before that answer and the key goes at once
  // after it, in one call. On a busy machine the key can come after the solve (the status then
  // says "Running" first; a second solve, its code compiled further, is faster too): the solve
  // is tried again, up to four times.
  const keys = [['KeyC', 130], ['Backslash', 131]];
  for (const [key, signalled] of keys) {
    let shownInTheSolve = [];
    for (let attempt = 0; attempt < 4; attempt += 1) {
      await restart();
      await give(kLargest.map((answer) => `${answer}\r`).join(''));
      await idle();
      // Every text the status shows from here on.
      await page.evaluate(() => {
        const status = document.getElementById('status');
        window.statusTexts = [];
        const example = document.getElementById('example');
        window.statusWatch = new MutationObserver(() => {
          window.statusTexts.push(
              `${status.textContent}${example.disabled ? ' [example disabled]' : ''}`);
        });
        window.statusWatch.observe(status, { childList: true, characterData: true, subtree: true });
      });
      await page.keyboard.down('Control');
      await give('A\r');
      await page.keyboard.press(key);
      await page.keyboard.up('Control');
      await ended();
      shownInTheSolve = await page.evaluate(() => {
        window.statusWatch.disconnect();
        delete window.statusWatch;
        return window.statusTexts;
      });
      if (!shownInTheSolve.some((text) => text.startsWith('Running'))) break;
    }
    check(shownInTheSolve.some((text) => text.startsWith('Computing')) &&
          !shownInTheSolve.some((text) => text.startsWith('Running')) &&
          shownInTheSolve.every((text) => text.startsWith('Computing') ===
                                          text.endsWith('[example disabled]')),
          `the status in a solve ended by Ctrl+${key}, and the example disabled then only: ` +
          `${JSON.stringify(shownInTheSolve)}`);
    const endedWith = await page.evaluate(() => window.zorvantPage.run.ended);
    check(endedWith === signalled, `Ctrl+${key} in a solve ends with ${endedWith}, not ${signalled}`);
    check(!(await screen()).join('\n').includes('GRAPHIC PLOT'),
          `Ctrl+${key} in a solve: no next question drawn`);
  }

  // The figures: the largest accurate solve on the page, and in the native software-format
  // build, in turn, the best of three each.
  let pageBest = Infinity;
  let nativeBest = Infinity;
  for (let round = 0; round < 3; round += 1) {
    await restart();
    await give(kLargest.map((answer) => `${answer}\r`).join(''));
    await idle();
    const solveStart = await page.evaluate(() => performance.now());
    await give('A\r');
    await idle();
    pageBest = Math.min(pageBest, (await page.evaluate(() => performance.now())) - solveStart);
    if (round === 0) {
      const shownAfter = (await screen()).join('\n');
      check(shownAfter.includes('GRAPHIC PLOT') && !shownAfter.includes('Error'),
            'the order-8190 accurate run reaches the plot question');
    }
    const cost = native([join(softBuild, 'bench/zorvant_solve_cost'), '1']).stdout.toString();
    const match = new RegExp(`order +${kOrder}: +([0-9.]+) ms`).exec(cost);
    if (match !== null) nativeBest = Math.min(nativeBest, Number(match[1]));
  }
  check(Number.isFinite(nativeBest), 'bench/solve_cost of the software-format build gives its figure');

  // Only the current run's module is alive once the earlier ones could be collected.
  if (cdp !== null) {
    for (let i = 0; i < 3; i += 1) await cdp.send('HeapProfiler.collectGarbage');
    const alive = await page.evaluate(() => window.runModules.map((ref, at) => {
      const module = ref.deref();
      if (module === undefined) return null;
      return module === window.zorvantPage.run.module ? 'current' : at;
    }).filter((at) => at !== null));
    check(JSON.stringify(alive) === '["current"]',
          `the modules alive after a collection: ${JSON.stringify(alive)} of ` +
          `${await page.evaluate(() => window.runModules.length)} runs`);
  }

  // A blob: or data: address holds its bytes in the page (Firefox loads a font of its own as
  // data:): nothing goes elsewhere.
  const elsewhere = requests.filter((request) => !request.startsWith(url) &&
                                                 !/^(blob|data):/.test(request));
  check(elsewhere.length === 0, `requests elsewhere: ${elsewhere.join(' ')}`);
  check(failed.length === 0, `requests that failed: ${failed.join(' ')}`);

  let siteBytes = 0;
  for (const name of readdirSync(site)) siteBytes += statSync(join(site, name)).size;
  console.log(`first paint (the banner drawn, from navigation start): ${firstPaint.toFixed(0)} ms`);
  console.log(`order-8190 accurate solve on the page (the answer A to the next prompt shown, ` +
              `best of 3): ${pageBest.toFixed(0)} ms`);
  console.log(`the same solve in the native software-format build (bench/solve_cost, best of ` +
              `3, in turn): ${nativeBest.toFixed(0)} ms; the page takes ` +
              `${(pageBest / nativeBest).toFixed(2)} x`);
  console.log(`site: ${(siteBytes / 1024).toFixed(0)} KiB in ${readdirSync(site).length} files`);
  console.log(`screenshots: ${join(out, `${engine}-plot.png`)}, ` +
              `${join(out, `${engine}-example.png`)}, ${join(out, `${engine}-chart.png`)}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
  rmSync(downloads, { recursive: true, force: true });
}

if (failures() > 0) {
  console.error(`browser test (${engine}): ${failures()} failed`);
  process.exit(1);
}
console.log(`browser test (${engine}): the page matches the native program`);
