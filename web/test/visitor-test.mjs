// The page as a visitor uses it, in one engine (chromium, or Firefox ESR through WebDriver BiDi,
// both driven by puppeteer-core, which downloads no browser):
//   - the copy key with a selection copies it (it pastes back) and ends nothing; without one it
//     ends the program with 130;
//   - Shift+Tab leaves the terminal for a control before it, and Tab comes back: no trap;
//   - at 360 px no sideways scrolling, the terminal's font smaller and a mouse drag selects the
//     cells it passes; at 1024 x 768 the status in view;
//   - keys typed while the worked example types are dropped: its last screen is the native
//     program's;
//   - a download before the end says so first and ends with the screen; the samples button
//     waits for the first solve; each download has a name of its own; the focus goes back to
//     the terminal;
//   - a reload asks only while a run that holds answers has not ended;
//   - the screen reader mode gives the rows as text; an error stop's status tells its cause;
//   - Enter in the formula field restarts with it; the example says the field is not its run's.
//   node visitor-test.mjs ENGINE SITE_DIR NATIVE_BUILD NODE_MODULES     ENGINE: chromium, firefox
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serveSite } from '../serve.mjs';
import { kEngines } from './engines.mjs';
import { checker, screenRows, testArguments } from './page-checks.mjs';
import { keepSaved, savedFiles } from './saved-files.mjs';

const { engine, paths: [site, nativeBuild], puppeteer } = testArguments();

const { check, end } = checker(engine);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The native program's screen at each key wait and at the end, for answers ended by CR.
function nativeScreens(answers) {
  const keys = answers.map((answer) => `${answer}\r`).join('');
  const run = spawnSync(join(nativeBuild, 'tests/zorvant_session_frames'), ['screens'],
                        { input: keys, maxBuffer: 1 << 26 });
  if (run.error) throw run.error;
  return run.stdout.toString('utf8').split('\f\n').slice(0, -1)
      .map((screen) => screen.split('\n').slice(0, 25));
}

// The worked example as the page types it: 1/(s^2 + 0.4 s + 1), step, to 30, accurate, plotted.
const kExample = ['2', '2', '0', '0', '1', '1', '0.4', '1', '30', 'A', 'Y'];
const kPlotted = ['2', '1', '0', '1', '1', '1', '10', 'F', 'Y'];  // the plot, then its question
const kErrorStop = ['2', '1', '0', '1', '0', '1', '100', 'F'];  // B(1) = 0: error 11

const server = await serveSite(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), `zorvant-${engine}-`));
const browser = await puppeteer.launch({ headless: true, userDataDir: profile,
                                         ...kEngines[engine]() });

try {
  const page = await browser.newPage();
  const dialogs = [];
  page.on('dialog', async (dialog) => {
    dialogs.push(dialog.type());
    await dialog.accept();
  });
  const idle = () => page.waitForFunction(() => window.zorvantPage && window.zorvantPage.idle(),
                                          { polling: 50, timeout: 30000 });
  const ended = () => page.waitForFunction(
      () => window.zorvantPage.run.ended !== null && window.zorvantPage.writesPending === 0,
      { polling: 50, timeout: 30000 });
  const open = async () => {
    await page.goto(url);
    await idle();
    await keepSaved(page);
  };
  const saved = () => savedFiles(page);
  const screen = () => screenRows(page);
  const value = (selector, what) => page.$eval(selector, (node, key) => node[key], what);
  const focused = () => page.evaluate(() => {
    const node = document.activeElement;
    return node.closest('#terminal') !== null ? 'terminal' : node.id;
  });
  const chord = async (modifier, key) => {
    await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    await page.keyboard.up(modifier);
  };
  // Answers typed on the terminal, each waited for.
  const answer = async (answers) => {
    for (const text of answers) {
      if (text !== '') await page.keyboard.type(text);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => window.zorvantPage.idle() ||
                                       window.zorvantPage.run.ended !== null,
                                 { polling: 50, timeout: 30000 });
    }
  };
  await page.setViewport({ width: 1280, height: 800 });
  await open();

  // Nothing to save of the samples before the first solve.
  check(await value('#samples', 'disabled'), 'Download samples is disabled before any solve');

  // The copy key with a selection: the selection is copied and the run goes on.
  await page.click('#terminal');
  await answer(['2']);
  await page.evaluate(() => window.zorvantPage.terminal.selectLines(0, 0));
  const selected = await page.evaluate(() => window.zorvantPage.terminal.getSelection());
  check(selected.includes('ORDER OF DENOMINATOR'), `the first row is selected: "${selected}"`);
  const before = await screen();
  await chord('Control', 'KeyC');
  await sleep(200);
  check(await page.evaluate(() => window.zorvantPage.run.ended === null &&
                                  window.zorvantPage.run.queue.length === 0),
        'Ctrl-C with a selection sends nothing and ends nothing');
  check((await screen()).join('\n') === before.join('\n'), 'Ctrl-C with a selection draws nothing');
  await page.click('#formula');
  await chord('Control', 'KeyV');
  check(await value('#formula', 'value') === selected.replace(/\n$/, ''),
        `the copied row pastes back: "${await value('#formula', 'value')}"`);
  await page.$eval('#formula', (field) => {
    field.value = '';
    field.dispatchEvent(new Event('input'));
  });

  // Shift+Tab out of the terminal to a control before it; Tab back in.
  await page.focus('.xterm-helper-textarea');
  await chord('Shift', 'Tab');
  const left = await focused();
  check(left !== 'terminal' && await page.evaluate(() => {
    const node = document.activeElement;
    const terminal = document.getElementById('terminal');
    return (node.compareDocumentPosition(terminal) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0;
  }), `Shift+Tab moves the focus to a control before the terminal, not to "${left}"`);
  check(await page.evaluate(() => window.zorvantPage.run.queue.length === 0) &&
        (await screen()).join('\n') === before.join('\n'), 'Shift+Tab gives the program nothing');
  await page.keyboard.press('Tab');
  check(await focused() === 'terminal', `Tab from "${left}" comes back to the terminal`);

  // Without a selection the copy key ends the program as SIGINT.
  await page.evaluate(() => window.zorvantPage.terminal.clearSelection());
  await chord('Control', 'KeyC');
  await ended();
  check(await page.evaluate(() => window.zorvantPage.run.ended) === 130,
        'Ctrl-C without a selection ends the program with 130');

  // A phone's width: no sideways scrolling; the cells smaller, and a drag selects the cells it
  // passes over.
  await page.setViewport({ width: 360, height: 740 });
  await page.click('#restart');
  await idle();
  await sleep(300);
  const phone = await page.evaluate(() => {
    document.getElementById('terminal').scrollIntoView();
    const cells = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
    return { scroll: document.documentElement.scrollWidth, width: window.innerWidth,
             font: window.zorvantPage.terminal.options.fontSize, left: cells.left,
             top: cells.top, right: cells.right, cell: cells.width / 80, row: cells.height / 25 };
  });
  check(phone.scroll <= phone.width && phone.right <= phone.width,
        `at 360 px: the page ${phone.scroll} px wide, the terminal ending at ${phone.right}`);
  check(phone.font < 16, `at 360 px the terminal's font is ${phone.font} px`);
  const prompt = (await screen()).findIndex((row) => row.startsWith('ENTER 1 FOR IMPULSE'));
  check(prompt >= 0, 'the first question is on the screen');
  const y = phone.top + (prompt + 0.5) * phone.row;
  // A cell is taken once the drag passes its middle.
  await page.mouse.move(phone.left + 0.2 * phone.cell, y);
  await page.mouse.down();
  await page.mouse.move(phone.left + 4.8 * phone.cell, y, { steps: 4 });
  await page.mouse.up();
  const dragged = await page.evaluate(() => window.zorvantPage.terminal.getSelection());
  check(dragged === 'ENTER', `a drag over the first five cells selects "${dragged}"`);
  await page.setViewport({ width: 1024, height: 768 });
  await sleep(300);
  const statusBottom = await page.$eval('#status', (node) => node.getBoundingClientRect().bottom);
  check(statusBottom <= 768, `at 1024 x 768 the status ends at ${statusBottom} px`);
  await page.setViewport({ width: 1280, height: 800 });

  // Stray keys during the worked example, with a formula in the field: dropped; the status
  // says both.
  await page.$eval('#formula', (field) => {
    field.value = 'exp(-T)';
    field.dispatchEvent(new Event('input'));
  });
  await page.click('#example');
  await page.waitForFunction(() => window.zorvantPage.run.exampleTyping &&
                                   window.zorvantPage.run.answered, { timeout: 30000 });
  const typing = await value('#status', 'textContent');
  check(typing.includes('dropped') && typing.includes('not this run'),
        `the status while the example types: "${typing}"`);
  await page.focus('.xterm-helper-textarea');
  for (let i = 0; i < 5; i += 1) {
    await page.keyboard.press('Enter');
    await page.keyboard.type('3');
    await sleep(30);
  }
  await page.waitForFunction(() => !window.zorvantPage.run.exampleTyping &&
                                   window.zorvantPage.idle(), { timeout: 60000 });
  const exampleEnd = (await screen()).join('\n');
  check(exampleEnd === nativeScreens(kExample).at(-1).join('\n'),
        `the example's last screen, stray keys typed, is the native program's:\n${exampleEnd}`);

  // Enter in the field restarts with its formula.
  await page.focus('#formula');
  await page.keyboard.press('Enter');
  await idle();
  check((await value('#status', 'textContent')).includes('exp(-T)') &&
        await page.evaluate(() => window.zorvantPage.run.formula) === 'exp(-T)',
        'Enter in the formula field restarts with its formula');
  await page.$eval('#formula', (field) => {
    field.value = '';
    field.dispatchEvent(new Event('input'));
  });

  // Downloads before the end: said in their first line, the transcript ending with the screen;
  // the focus back on the terminal; no two names alike.
  await page.click('#restart');
  await idle();
  await page.focus('.xterm-helper-textarea');
  await answer(kPlotted);
  check(!(await value('#samples', 'disabled')), 'Download samples is enabled after a solve');
  const shown = await screen();
  await page.click('#transcript');
  check(await focused() === 'terminal', 'after a download the terminal has the focus');
  await page.click('#samples');
  await page.click('#transcript');
  const [transcript, samples, again] = await saved();
  const lines = transcript.text.split('\n');
  check(/taken before the run ended/.test(lines[0]),
        `a transcript before the end says so first: "${lines[0]}"`);
  check(lines.slice(-26, -1).join('\n') === shown.join('\n') &&
        shown.join('\n').includes('DO YOU WISH A NEW PLOT'),
        'a transcript before the end ends with the screen, the plot on it');
  check(/^# .*taken before the run ended/.test(samples.text) &&
        samples.text.split('\n').some((line) => /^[0-9.e+-]+\t/.test(line)),
        `samples before the end say so first and hold the solve: "${samples.text.slice(0, 80)}"`);
  const names = [transcript.name, samples.name, again.name];
  check(new Set(names).size === 3 && names.every((name) => /^zorvant-.+\.(txt|tsv)$/.test(name)),
        `the downloads' names: ${names.join(' ')}`);

  // A reload asks while the run holds answers and has not ended, and only then.
  dialogs.length = 0;
  await page.reload();
  await idle();
  check(JSON.stringify(dialogs) === '["beforeunload"]',
        `a reload mid-run asks first: ${JSON.stringify(dialogs)}`);
  dialogs.length = 0;
  await page.click('#terminal');
  await page.keyboard.type('2');  // typed, not answered
  await page.reload();
  await idle();
  await page.click('#terminal');
  await answer(kErrorStop);
  await ended();
  await page.reload();
  await idle();
  check(dialogs.length === 0, `no answer, or a run that has ended: ${JSON.stringify(dialogs)}`);
  check(await page.$eval('#guide a[href="manual.html"]', (link) => link.target) === '_blank',
        'the manual opens in a new tab');

  // An error stop's status tells its cause in words, each thing said a sentence.
  await page.click('#terminal');
  await answer(kErrorStop);
  await ended();
  const stopped = await value('#status', 'textContent');
  check(stopped.includes('Error 11') && /coefficient B\( 1 \) is 0\. The screen/.test(stopped),
        `the status of an error stop: "${stopped}"`);

  // The screen reader mode gives the screen's rows as text.
  await page.click('#reader');
  await page.click('#restart');
  await idle();
  // xterm.js fills its rows of text a moment after it draws.
  const read = await page.waitForFunction(() => {
    const tree = document.querySelector('.xterm-accessibility-tree');
    return tree !== null && tree.textContent.includes('ENTER 1 FOR IMPULSE RESPONSE');
  }, { polling: 100, timeout: 10000 }).then(() => true, () => false);
  check(read, "the screen reader mode gives the screen's rows as text");
  check(await page.$eval('#status', (node) => node.getAttribute('aria-live')) === 'polite',
        'the status is a live region');
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

end('visitor test');
