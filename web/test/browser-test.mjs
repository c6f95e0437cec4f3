// The site in headless chromium (Debian's /usr/bin/chromium, driven by puppeteer-core, which
// downloads no browser): the worked step example typed key by key on the page (the table with
// its pauses, a new run with the plot, then the end), xterm.js's screen compared with the native
// program's screen at every key wait; the downloaded samples and transcript compared with the
// native program's --samples file and transcript. Saves a screenshot of the plot. Then prints
// the figures: the first paint, the order-8190 accurate solve, the site's size.
//   node browser-test.mjs SITE_DIR NATIVE_BUILD NODE_MODULES OUT_DIR
// NODE_MODULES: where `npm ci` put puppeteer-core (build-web/npm/node_modules).
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serveSite } from '../serve.mjs';

const [site, nativeBuild, modules, out] = process.argv.slice(2).map((path) => resolve(path));
const puppeteer = createRequire(join(modules, 'index.js'))('puppeteer-core');
mkdirSync(out, { recursive: true });
const kChromium = process.env.ZORVANT_CHROMIUM ?? '/usr/bin/chromium';

// The worked step example's answers: 1/(s + 1), step, to time 100, fast; no plot, the table
// and its six pauses; a new run, fast again, with the plot; then the end.
const kAnswers = ['2', '1', '0', '1', '1', '1', '100', 'F', 'N', '', '', '', '', '', '', '',
                  'Y', '100', 'F', 'Y', 'N'];
const kPlotAnswer = 19;  // the plot is on the screen when the answer after this one is asked

let failures = 0;
function check(ok, what) {
  if (!ok) {
    failures += 1;
    console.error(`FAIL: ${what}`);
  }
}

function native(args, input) {
  const run = spawnSync(args[0], args.slice(1), { input, maxBuffer: 1 << 26 });
  if (run.error) throw run.error;
  return run;
}

// The native program's screen at each key wait and at the end.
const terminalKeys = kAnswers.map((answer) => `${answer}\r`).join('');
const nativeScreens = native([join(nativeBuild, 'tests/zorvant_session_frames'), 'screens'],
                             terminalKeys).stdout.toString('utf8').split('\f\n').slice(0, -1)
                             .map((screen) => screen.split('\n').slice(0, 25));
const samplesFile = join(mkdtempSync(join(tmpdir(), 'zorvant-native-')), 'run.tsv');
const pipeRun = native([join(nativeBuild, 'zorvant'), '--samples', samplesFile],
                       kAnswers.map((answer) => `${answer}\n`).join(''));
const nativeSamples = readFileSync(samplesFile);
const nativeTranscript = pipeRun.stdout;

const server = await serveSite(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'zorvant-chromium-'));
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: kChromium,
  headless: true,
  userDataDir: profile,
  args,
});

try {
  const page = await browser.newPage();
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page.setViewport({ width: 1080, height: 520 });
  await page.goto(url);
  const idle = () => page.waitForFunction(() => window.zorvantPage && window.zorvantPage.idle(),
                                          { polling: 'raf', timeout: 30000 });
  const ended = () => page.waitForFunction(
      () => window.zorvantPage.run.ended !== null && window.zorvantPage.writesPending === 0,
      { polling: 'raf', timeout: 30000 });
  const screen = () => page.evaluate(() => {
    const buffer = window.zorvantPage.terminal.buffer.active;
    const rows = [];
    // A blank the program wrote is a space to xterm.js; the native screens lose theirs too.
    for (let row = 0; row < 25; row += 1) {
      rows.push(buffer.getLine(row).translateToString(true).replace(/ +$/, ''));
    }
    return rows;
  });

  await idle();
  const firstPaint = await page.evaluate(() => window.zorvantPage.firstWriteAt);
  await page.focus('.xterm-helper-textarea');

  // Every key typed one at a time, the screen compared at each wait.
  let wait = 0;
  let differing = 0;
  const compare = async () => {
    const shown = await screen();
    const expected = nativeScreens[wait];
    if (expected === undefined || shown.join('\n') !== expected.join('\n')) {
      differing += 1;
      if (differing <= 3) {
        console.error(`screen at key wait ${wait} differs:\n--- native\n${(expected ?? []).join('\n')}` +
                      `\n--- page\n${shown.join('\n')}`);
      }
    }
    wait += 1;
  };
  for (const [index, answer] of kAnswers.entries()) {
    if (index === kPlotAnswer + 1) {
      await page.screenshot({ path: join(out, 'plot.png') });
    }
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
  check(wait === nativeScreens.length, `${wait} key waits on the page, ${nativeScreens.length} native`);
  const status = await page.$eval('#status', (element) => element.textContent);
  check(status.includes('status 0'), `the page says "${status}"`);

  // The two downloads, as the buttons give them.
  const downloads = mkdtempSync(join(tmpdir(), 'zorvant-downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const downloaded = async (button, name) => {
    await page.click(button);
    const file = join(downloads, name);
    for (let i = 0; i < 100; i += 1) {
      if (readdirSync(downloads).includes(name)) return readFileSync(file);
      await new Promise((r) => setTimeout(r, 50));
    }
    return null;
  };
  const samples = await downloaded('#samples', 'zorvant-samples.tsv');
  check(samples !== null && samples.equals(nativeSamples),
        'the downloaded samples equal the native --samples file');
  const transcript = await downloaded('#transcript', 'zorvant-transcript.txt');
  check(transcript !== null && transcript.equals(nativeTranscript),
        'the downloaded transcript equals the native transcript');

  // Ctrl-C ends the run as SIGINT does, the screen kept.
  await page.click('#restart');
  await idle();
  await page.focus('.xterm-helper-textarea');
  await page.keyboard.type('2');
  await idle();
  const beforeInterrupt = await screen();
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  await ended();
  const interrupted = await page.evaluate(() => window.zorvantPage.run.ended);
  check(interrupted === 130, `Ctrl-C ends with status ${interrupted}, not 130`);
  check((await screen()).join('\n') === beforeInterrupt.join('\n'), 'Ctrl-C keeps the screen');

  const elsewhere = requests.filter((request) => !request.startsWith(url) &&
                                                 !request.startsWith('blob:'));
  check(elsewhere.length === 0, `requests elsewhere: ${elsewhere.join(' ')}`);

  // The figures: the largest accurate solve, its keys handed to the page at once.
  await page.click('#restart');
  await idle();
  const order = 8190;
  const problem = ['2', String(order), ...Array(order + 1).fill('1'), '1', '1',
                   ...Array(order - 1).fill('0'), '10'];
  const give = (text) => page.evaluate((keys) => {
    const run = window.zorvantPage.run;
    for (const byte of new TextEncoder().encode(keys)) run.queue.push(byte);
    if (run.wake !== null) run.wake();
  }, text);
  await give(problem.map((answer) => `${answer}\r`).join(''));
  await idle();
  const solveStart = await page.evaluate(() => performance.now());
  await give('A\r');
  await idle();
  const solveMs = (await page.evaluate(() => performance.now())) - solveStart;
  const shownAfter = (await screen()).join('\n');
  check(shownAfter.includes('GRAPHIC PLOT') && !shownAfter.includes('Error'),
        'the order-8190 accurate run reaches the plot question');

  let siteBytes = 0;
  for (const name of readdirSync(site)) siteBytes += statSync(join(site, name)).size;
  console.log(`first paint (the banner drawn, from navigation start): ${firstPaint.toFixed(0)} ms`);
  console.log(`order-8190 accurate solve (the answer A to the next prompt shown): ${solveMs.toFixed(0)} ms`);
  console.log(`site: ${(siteBytes / 1024).toFixed(0)} KiB in ${readdirSync(site).length} files`);
  console.log(`screenshot of the plot: ${join(out, 'plot.png')}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

if (failures > 0) {
  console.error(`browser test: ${failures} failed`);
  process.exit(1);
}
console.log('browser test: the page matches the native program');
