// The page: an 80 x 25 xterm.js terminal that shows the program's picture and gives it the keys,
// the two files of the run for download, a restart, the worked example and the input function
// of kind 4. Each run is a fresh instance of the module, compiled once. Every call a run makes
// to the page first checks that it is still the page's run: once Restart has begun another, the
// old one can neither draw nor end nor wake, and its timers are cleared, so it sleeps where it
// was until it is collected.
'use strict';

(() => {
  const kTranscriptPath = '/tmp/transcript.txt';  // as src/browser_main.cpp writes them
  const kSamplesPath = '/tmp/samples.tsv';
  // A full reset before each run, in the same stream, so that nothing an old run still had on
  // its way to the terminal can reach the new run's screen; the program then sets the modes it
  // needs itself.
  const kFullReset = '\x1bc';
  // The README's worked plot session ("An example"): the oscillating step response of
  // 1/(s^2 + 0.4 s + 1), accurate, up to time 30, plotted; it ends at the new-run question.
  const kExampleAnswers = ['2', '2', '0', '0', '1', '1', '0.4', '1', '30', 'A', 'Y'];
  const kExampleKeyMs = 40;  // between the keys it types

  const { formulaRefusal, isBuiltIn } = window.zorvantFormula;
  const element = (id) => document.getElementById(id);
  const statusLine = element('status');
  const restartButton = element('restart');
  const exampleButton = element('example');
  const formulaField = element('formula');
  const formulaCheck = element('formula-check');

  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    fontFamily: 'ZorvantMono, monospace',
    fontSize: 16,
    scrollback: 0,
    cursorBlink: false,
    allowProposedApi: false,
  });
  const encoder = new TextEncoder();
  const compiled = fetch('zorvant.wasm').then((response) => response.arrayBuffer())
      .then((bytes) => WebAssembly.compile(bytes));

  // What the test driver watches: the run, the writes still being parsed, the first paint.
  const page = {
    terminal,
    run: null,
    writesPending: 0,
    firstWriteAt: null,
    // Called, when set, each time the worked example is about to type a key and once after the
    // last: the program waits and the terminal shows all it was sent.
    atExampleKey: null,
    // The program waits for a key, has none queued, and the terminal shows all it was sent.
    idle() {
      return this.run !== null && this.run.waiting && this.run.queue.length === 0 &&
             this.writesPending === 0;
    },
  };
  window.zorvantPage = page;

  // The page's turn in the middle of a solve: a task of its own after the events waiting.
  const turns = new MessageChannel();
  const turnsWaiting = [];
  turns.port1.onmessage = () => turnsWaiting.shift()();
  const afterThePagesTurn = (then) => {
    turnsWaiting.push(then);
    turns.port2.postMessage(null);
  };
  const never = () => new Promise(() => {});

  function write(bytes) {
    page.writesPending += 1;
    terminal.write(bytes, () => {
      page.writesPending -= 1;
      if (page.firstWriteAt === null) page.firstWriteAt = performance.now();
    });
  }

  function describe(run) {
    return run.formula === null ? 'the built-in input function'
                                : `the input function ${run.formula}`;
  }

  function showStatus(run) {
    if (run.ended !== null) {
      const meaning = run.meaning ? ` (${run.meaning})` : '';
      const said = run.messages.length > 0 ? ` ${run.messages.join(' ')}` : '';
      statusLine.textContent = `zorvant has ended with status ${run.ended}${meaning}, with ` +
                               `${describe(run)}.${said} The screen and the downloads are ` +
                               'kept; Restart begins again.';
    } else if (run.computing) {
      statusLine.textContent = `Computing, with ${describe(run)}: Ctrl-C ends the program.`;
    } else {
      statusLine.textContent = `Running, with ${describe(run)}.`;
    }
    exampleButton.disabled = run.computing;
  }

  function take(run, size) {
    const bytes = run.queue.splice(0, size);
    return new Uint8Array(bytes);
  }

  function give(run, text) {
    for (const byte of encoder.encode(text)) run.queue.push(byte);
    if (run.wake !== null) run.wake();
  }

  // The old run can no longer act: its pending wait is never answered and its timers are gone.
  function retire(run) {
    clearTimeout(run.timer);
    clearTimeout(run.exampleTimer);
    run.wake = null;
  }

  // A fresh run: `formula` is the input function of kind 4 (null: the built-in one), `example`
  // the answers to type, if any.
  function start(formula, example = null) {
    if (page.run !== null) retire(page.run);
    const run = {
      formula, queue: [], wake: null, timer: null, exampleTimer: null, waiting: false,
      computing: false, ended: null, meaning: null, module: null, messages: [],
    };
    page.run = run;
    write(kFullReset);
    showStatus(run);
    const host = {
      keysAreAStream: false,
      // Bytes typed so far, up to `size`; or, when none, the first to come within `timeout`
      // milliseconds (an empty array when none came; -1 waits for ever).
      readKeys(size, timeout) {
        if (page.run !== run) return never();
        if (run.computing) {
          run.computing = false;
          showStatus(run);
        }
        if (run.queue.length > 0) return Promise.resolve(take(run, size));
        run.waiting = true;
        return new Promise((resolve) => {
          run.wake = () => {
            clearTimeout(run.timer);
            run.timer = null;
            run.wake = null;
            run.waiting = false;
            resolve(take(run, size));
          };
          if (timeout >= 0) run.timer = setTimeout(run.wake, timeout);
        });
      },
      // The page's turn during a solve, then the bytes typed meanwhile.
      takeTurn(size) {
        if (page.run !== run) return never();
        if (!run.computing) {
          run.computing = true;
          showStatus(run);
        }
        return new Promise((resolve) => afterThePagesTurn(() => {
          if (page.run === run) resolve(take(run, size));
        }));
      },
      write(bytes) {
        if (page.run === run) write(bytes);
      },
      // `meaning`: what the program says its ending was.
      ended(status, meaning) {
        if (page.run !== run) return;
        run.ended = status;
        run.meaning = meaning;
        run.waiting = false;
        run.computing = false;
        showStatus(run);
      },
    };
    compiled.then((wasm) => {
      if (page.run !== run) return;  // restarted before the module was compiled
      run.module = {
        zorvantHost: host,
        arguments: formula === null ? [] : ['--input', formula],
        // What the program says on standard error, shown with its ending.
        printErr(line) {
          if (page.run === run) run.messages.push(line);
        },
        instantiateWasm(imports, ready) {
          WebAssembly.instantiate(wasm, imports).then((instance) => ready(instance, wasm));
          return {};
        },
      };
      createZorvant(run.module);
      terminal.focus();
      if (example !== null) typeExample(run, example);
    });
  }

  // Types `answers` key by key, each when the program waits for it.
  function typeExample(run, answers) {
    const keys = [...answers.map((answer) => `${answer}\r`).join('')];
    let next = 0;
    const step = () => {
      run.exampleTimer = null;
      if (page.run !== run || run.ended !== null) return;
      if (page.idle()) {
        if (page.atExampleKey !== null) page.atExampleKey();
        if (next === keys.length) return;
        give(run, keys[next]);
        next += 1;
      }
      run.exampleTimer = setTimeout(step, kExampleKeyMs);
    };
    step();
  }

  terminal.onData((data) => {
    const run = page.run;
    if (run === null || run.ended !== null) return;  // a run that has ended takes no key
    give(run, data);
  });

  // The field's formula, checked as it is typed; Restart waits while it holds an error.
  function checkFormula() {
    const text = formulaField.value;
    const refusal = isBuiltIn(text) ? null : formulaRefusal(text);
    formulaCheck.textContent = refusal === null ? '' : `${refusal}. Restart waits for a formula ` +
                                                       'the program takes.';
    restartButton.disabled = refusal !== null;
    restartButton.title = refusal === null ? '' : `The input function: ${refusal}`;
    return refusal === null;
  }

  // The address names the running session's formula: ?input=FORMULA, "+" written %2B.
  function showInAddress(formula) {
    const address = new URL(window.location.href);
    address.search = formula === null ? '' : `?input=${encodeURIComponent(formula)}`;
    window.history.replaceState(null, '', address);
  }

  function restart() {
    if (!checkFormula()) return;
    const formula = isBuiltIn(formulaField.value) ? null : formulaField.value;
    showInAddress(formula);
    start(formula);
  }

  function restartWithExample() {
    showInAddress(null);
    start(null, kExampleAnswers);
  }

  function download(path, name) {
    const run = page.run;
    if (run === null || run.module === null || !run.module.FS) return;
    let text;
    try {
      text = run.module.FS.readFile(path);
    } catch (error) {
      text = new Uint8Array();
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  element('samples').addEventListener('click',
      () => download(kSamplesPath, 'zorvant-samples.tsv'));
  element('transcript').addEventListener('click',
      () => download(kTranscriptPath, 'zorvant-transcript.txt'));
  restartButton.addEventListener('click', restart);
  exampleButton.addEventListener('click', restartWithExample);
  formulaField.addEventListener('input', checkFormula);

  // ?input=FORMULA fills the field (a "+" in it is a plus, as the page writes it: %2B).
  function formulaOfAddress() {
    const match = /(?:^\?|&)input=([^&]*)/.exec(window.location.search);
    if (match === null) return '';
    try {
      return decodeURIComponent(match[1]);
    } catch {
      return match[1];
    }
  }

  document.fonts.load('16px ZorvantMono').finally(() => {
    terminal.open(element('terminal'));
    formulaField.value = formulaOfAddress();
    if (checkFormula()) {
      start(isBuiltIn(formulaField.value) ? null : formulaField.value);
    } else {
      statusLine.textContent = 'No run: the input function in the address has an error.';
    }
  });
})();
