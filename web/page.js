// The page: an 80 x 25 xterm.js terminal that shows the program's picture and gives it the keys,
// the two files of the run for download, a restart, the worked example, the input function
// of kind 4 and the chart of the last solve. Each run is a fresh instance of the module,
// compiled once; one more instance, which runs nothing, checks the field's formula. Every call
// a run makes to the page first checks that it is still the page's run: once Restart has begun
// another, the old one can neither draw nor end nor wake, and its timers are cleared, so it
// sleeps where it was until it is collected.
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
  // The keys that end the program as SIGINT and SIGQUIT do: they still act while the worked
  // example types; every other key typed then is dropped.
  const kEndingKeys = ['\x03', '\x1c'];
  const kTerminalFontSize = 16;  // the largest; a narrow window gets a smaller one
  const kColumns = 80;

  const { formulaChecker, isBuiltIn } = window.zorvantCheck;
  const element = (id) => document.getElementById(id);
  const statusLine = element('status');
  const restartButton = element('restart');
  const exampleButton = element('example');
  const formulaField = element('formula');
  const formulaCheck = element('formula-check');
  const notesList = element('notes');
  // A line of standard error that is a note; the cause of an error stop is one too.
  const kNotePrefix = 'zorvant: note: ';
  const kErrorCause = /^error \d+: /;
  const samplesButton = element('samples');
  const readerBox = element('reader');
  const chart = window.zorvantChart.chartOnPage(element('chart'), element('chart-download'));

  const terminal = new Terminal({
    cols: kColumns,
    rows: 25,
    fontFamily: 'ZorvantMono, monospace',
    fontSize: kTerminalFontSize,
    scrollback: 0,
    cursorBlink: false,
    allowProposedApi: false,
  });
  const encoder = new TextEncoder();
  const compiled = fetch('zorvant.wasm').then((response) => response.arrayBuffer())
      .then((bytes) => WebAssembly.compile(bytes));
  // The program's own reading of a formula, in an instance of its own that never runs main.
  const checker = compiled.then((wasm) => createZorvant({
    noInitialRun: true,
    instantiateWasm(imports, ready) {
      WebAssembly.instantiate(wasm, imports).then((instance) => ready(instance, wasm));
      return {};
    },
  })).then(formulaChecker);

  // What the test driver watches: the run, the writes still being parsed, the first paint.
  const page = {
    terminal,
    run: null,
    writesPending: 0,
    firstWriteAt: null,
    // Called, when set, each time the worked example is about to type a key and once after the
    // last: the program waits and the terminal shows all it was sent.
    atExampleKey: null,
    // Called, when set, at each of the page's turns in the middle of a solve.
    atTurn: null,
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

  // A line the program said (an error stop's row, its cause in words), as a sentence.
  function sentence(line) {
    const said = line.trim();
    return /[.!?]$/.test(said) ? said : `${said}.`;
  }

  function showStatus(run) {
    if (run.ended !== null) {
      const meaning = run.meaning ? ` (${run.meaning})` : '';
      const said = run.messages.map((line) => ` ${sentence(line)}`).join('');
      statusLine.textContent = `zorvant has ended with status ${run.ended}${meaning}, with ` +
                               `${describe(run)}.${said} The screen and the downloads are ` +
                               'kept; Restart begins again.';
    } else if (run.computing) {
      statusLine.textContent = `Computing, with ${describe(run)}: Ctrl-C ends the program.`;
    } else if (run.exampleTyping) {
      statusLine.textContent = `Typing the worked example, with ${describe(run)}: keys typed ` +
                               'meanwhile are dropped (Ctrl-C still ends the program).';
    } else {
      statusLine.textContent = `Running, with ${describe(run)}.`;
    }
    if (run.fieldAside) {
      statusLine.textContent += ' The formula in the field is not this run\'s: Restart takes it.';
    }
    exampleButton.disabled = run.computing;
    samplesButton.disabled = !hasSamples(run);
    samplesButton.title = samplesButton.disabled ? 'No solve yet: the samples come with the first.'
                                                 : '';
  }

  // The chart follows the samples file: redrawn from its last solve whenever it has grown.
  function followSamples(run) {
    if (run.module === null || !run.module.FS) return;
    let bytes;
    try {
      bytes = run.module.FS.stat(kSamplesPath).size;
    } catch {
      return;  // the run made no samples file
    }
    if (bytes === run.samplesBytes) return;
    run.samplesBytes = bytes;
    chart.show(new TextDecoder().decode(run.module.FS.readFile(kSamplesPath)));
  }

  function take(run, size) {
    const bytes = run.queue.splice(0, size);
    return new Uint8Array(bytes);
  }

  function give(run, text) {
    if (text.includes('\r')) run.answered = true;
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
      samplesBytes: 0,
      exampleTyping: example !== null, answered: false,
      fieldAside: example !== null && formulaField.value.trim() !== '',
    };
    page.run = run;
    notesList.replaceChildren();
    chart.clear();
    write(kFullReset);
    showStatus(run);
    const host = {
      keysAreAStream: false,
      // Bytes typed so far, up to `size`; or, when none, the first to come within `timeout`
      // milliseconds (an empty array when none came; -1 waits for ever).
      readKeys(size, timeout) {
        if (page.run !== run) return never();
        followSamples(run);
        if (run.computing) {
          run.computing = false;
          showStatus(run);
        }
        if (samplesButton.disabled && hasSamples(run)) showStatus(run);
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
        if (page.atTurn !== null) page.atTurn();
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
        followSamples(run);
        showStatus(run);
      },
    };
    compiled.then((wasm) => {
      if (page.run !== run) return;  // restarted before the module was compiled
      run.module = {
        zorvantHost: host,
        arguments: formula === null ? [] : ['--input', formula],
        // What the program says on standard error: its notes in the list as they arise, every
        // other line, and the cause of an error stop, with its ending.
        printErr(line) {
          if (page.run !== run) return;
          if (!line.startsWith(kNotePrefix)) {
            run.messages.push(line);
            return;
          }
          const note = line.slice(kNotePrefix.length);
          const item = document.createElement('li');
          item.textContent = note;
          notesList.append(item);
          if (kErrorCause.test(note)) run.messages.push(note);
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
        if (next === keys.length) {
          run.exampleTyping = false;
          showStatus(run);
          return;
        }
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
    if (run.exampleTyping && !kEndingKeys.includes(data)) return;
    give(run, data);
  });

  // Keys the page keeps from the program: the copy key with a selection on the screen (the
  // browser copies it, xterm.js gives the selection), and Shift+Tab, which the browser takes
  // to move the focus back to the controls before the terminal.
  terminal.attachCustomKeyEventHandler((event) => {
    const copyKey = (event.ctrlKey || event.metaKey) && !event.altKey &&
                    event.key.toLowerCase() === 'c';
    if (copyKey && terminal.hasSelection()) return false;
    const backTab = event.key === 'Tab' && event.shiftKey && !event.ctrlKey && !event.altKey &&
                    !event.metaKey;
    return !backTab;
  });

  // The field's formula, checked as it is typed by the program's own reader; Restart waits
  // while it holds an error, and says so. True when the program takes it.
  async function checkFormula() {
    const check = await checker;
    const text = formulaField.value;
    const refusal = isBuiltIn(text) ? '' : check(text);
    formulaCheck.textContent = refusal;
    restartButton.disabled = refusal !== '';
    restartButton.textContent = refusal === '' ? 'Restart'
                                               : 'Restart waits for a formula the program takes';
    return refusal === '';
  }

  // The address names the running session's formula: ?input=FORMULA, "+" written %2B.
  function showInAddress(formula) {
    const address = new URL(window.location.href);
    address.search = formula === null ? '' : `?input=${encodeURIComponent(formula)}`;
    window.history.replaceState(null, '', address);
  }

  async function restart() {
    if (!(await checkFormula())) return;
    const formula = isBuiltIn(formulaField.value) ? null : formulaField.value;
    showInAddress(formula);
    start(formula);
  }

  function restartWithExample() {
    showInAddress(null);  // the example's run takes the built-in input function
    start(null, kExampleAnswers);
  }

  // A file of the run's, empty when it has none (yet).
  function fileOf(run, path) {
    if (run === null || run.module === null || !run.module.FS) return new Uint8Array();
    try {
      return run.module.FS.readFile(path);
    } catch {
      return new Uint8Array();
    }
  }

  function hasSamples(run) {
    if (run === null || run.module === null || !run.module.FS) return false;
    try {
      return run.module.FS.stat(kSamplesPath).size > 0;
    } catch {
      return false;
    }
  }

  // The screen's 25 rows as the transcript writes them: plain lines, no blanks at their ends.
  function screenRows() {
    const buffer = terminal.buffer.active;
    const rows = [];
    for (let row = 0; row < terminal.rows; row += 1) {
      rows.push(`${(buffer.getLine(row)?.translateToString(true) ?? '').replace(/ +$/, '')}\n`);
    }
    return rows.join('');
  }

  // A name no earlier download of this page has had: what it is, the moment, and whether the
  // run had ended.
  const namesGiven = new Set();
  function downloadName(what, extension, partial) {
    const now = new Date();
    const two = (number) => String(number).padStart(2, '0');
    const stamp = `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}-` +
                  `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}`;
    const base = `zorvant-${what}-${stamp}${partial ? '-partial' : ''}`;
    let name = `${base}.${extension}`;
    for (let count = 2; namesGiven.has(name); count += 1) name = `${base}-${count}.${extension}`;
    namesGiven.add(name);
    return name;
  }

  // Hands `parts` to the browser as the file `name`, then gives the terminal the focus back.
  function save(parts, name, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob(parts, { type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    terminal.focus();
  }

  // Before the run has ended, the first line says so, and the transcript ends with the screen
  // as it stands (what the end would write).
  function downloadTranscript() {
    const run = page.run;
    if (run === null) return;
    const partial = run.ended === null;
    const parts = [fileOf(run, kTranscriptPath)];
    if (partial) {
      parts.unshift('zorvant: taken before the run ended; it ends with the screen as it stood.\n');
      parts.push(screenRows());
    }
    save(parts, downloadName('transcript', 'txt', partial), 'text/plain');
  }

  function downloadSamples() {
    const run = page.run;
    if (!hasSamples(run)) return;
    const partial = run.ended === null;
    const parts = [fileOf(run, kSamplesPath)];
    if (partial) parts.unshift('# zorvant: taken before the run ended: the solves so far.\n');
    save(parts, downloadName('samples', 'tsv', partial), 'text/plain');
  }

  // The chart is of a solve that has ended, whether or not the run has.
  function downloadChart() {
    if (chart.svg() === null) return;
    save([chart.svg()], downloadName('chart', 'svg', false), 'image/svg+xml');
  }

  samplesButton.addEventListener('click', downloadSamples);
  element('chart-download').addEventListener('click', downloadChart);
  element('transcript').addEventListener('click', downloadTranscript);
  restartButton.addEventListener('click', restart);
  exampleButton.addEventListener('click', restartWithExample);
  formulaField.addEventListener('input', checkFormula);
  formulaField.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.isComposing) restart();
  });
  readerBox.addEventListener('change', () => {
    terminal.options.screenReaderMode = readerBox.checked;
  });

  // Leaving or reloading asks first while the run holds answers and has not ended.
  window.addEventListener('beforeunload', (event) => {
    const run = page.run;
    if (run === null || run.ended !== null || !run.answered) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // The terminal's font as large as fits the page's width, up to its own size: the terminal
  // stays 80 columns of real cells, so a mouse selection stays on them.
  function fitTerminalFont() {
    const probe = document.createElement('canvas').getContext('2d');
    probe.font = '100px ZorvantMono, monospace';
    const cellPerFontPixel = probe.measureText('W'.repeat(kColumns)).width / kColumns / 100;
    const box = element('terminal');
    const padding = box.offsetWidth - box.clientWidth +
                    parseFloat(getComputedStyle(box).paddingLeft) +
                    parseFloat(getComputedStyle(box).paddingRight);
    const room = document.querySelector('main').clientWidth - padding - 2;
    const fits = Math.floor((room / (kColumns * cellPerFontPixel)) * 4) / 4;
    const size = Math.max(4, Math.min(kTerminalFontSize, fits));
    if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
  }
  window.addEventListener('resize', fitTerminalFont);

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
    fitTerminalFont();
    terminal.open(element('terminal'));
    formulaField.value = formulaOfAddress();
    checkFormula().then((taken) => {
      if (taken) {
        start(isBuiltIn(formulaField.value) ? null : formulaField.value);
      } else {
        statusLine.textContent = 'No run: the input function in the address has an error.';
      }
    });
  });
})();
