// The page: an 80 x 25 xterm.js terminal that shows the program's picture and gives it the keys,
// the two files of the run for download, and a restart. Each run is a fresh instance of the
// module; the compiled bytes are fetched once.
'use strict';

(() => {
  const kTranscriptPath = '/tmp/transcript.txt';  // as src/browser_main.cpp writes them
  const kSamplesPath = '/tmp/samples.tsv';
  // What the terminal guard does when it takes a terminal: autowrap off, the cursor hidden.
  const kTakeTerminal = '\x1b[?7l\x1b[?25l';
  const kEndings = {
    0: 'the dialogue ended',
    1: 'an error stop, or an output failed',
    130: 'Ctrl-C (as SIGINT)',
    131: 'Ctrl-\\ (as SIGQUIT)',
  };

  const statusLine = document.getElementById('status');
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
  const wasmBytes = fetch('zorvant.wasm').then((response) => response.arrayBuffer());

  // What the test driver watches: the run, the writes still being parsed, the first paint.
  const page = {
    terminal,
    run: null,
    writesPending: 0,
    firstWriteAt: null,
    // The program waits for a key, has none queued, and the terminal shows all it was sent.
    idle() {
      return this.run !== null && this.run.waiting && this.run.queue.length === 0 &&
             this.writesPending === 0;
    },
  };
  window.zorvantPage = page;

  function write(bytes) {
    page.writesPending += 1;
    terminal.write(bytes, () => {
      page.writesPending -= 1;
      if (page.firstWriteAt === null) page.firstWriteAt = performance.now();
    });
  }

  function start() {
    const run = { queue: [], wake: null, waiting: false, ended: null, module: null };
    page.run = run;
    terminal.reset();
    write(kTakeTerminal);
    statusLine.textContent = 'Running.';
    const host = {
      keysAreAStream: false,
      // Bytes typed so far, up to `size`; or, when none, the first to come within `timeout`
      // milliseconds (an empty array when none came; -1 waits for ever).
      readKeys(size, timeout) {
        if (run.queue.length === 0) {
          run.waiting = true;
          return new Promise((resolve) => {
            let timer = null;
            run.wake = () => {
              if (timer !== null) clearTimeout(timer);
              run.wake = null;
              run.waiting = false;
              resolve(take(run, size));
            };
            if (timeout >= 0) timer = setTimeout(run.wake, timeout);
          });
        }
        return Promise.resolve(take(run, size));
      },
      write,
      ended(status) {
        run.ended = status;
        run.waiting = false;
        const meaning = kEndings[status] ? ` (${kEndings[status]})` : '';
        statusLine.textContent = `zorvant has ended with status ${status}${meaning}. ` +
                                 'The screen is kept; Restart begins again.';
        document.getElementById('restart').focus();
      },
    };
    wasmBytes.then((bytes) => {
      if (page.run !== run) return;  // restarted before the bytes came
      run.module = { zorvantHost: host, wasmBinary: bytes };
      createZorvant(run.module);
      terminal.focus();
    });
  }

  function take(run, size) {
    const bytes = [];
    while (run.queue.length > 0 && bytes.length < size) bytes.push(run.queue.shift());
    return new Uint8Array(bytes);
  }

  terminal.onData((data) => {
    const run = page.run;
    if (run === null || run.ended !== null) return;
    for (const byte of encoder.encode(data)) run.queue.push(byte);
    if (run.wake !== null) run.wake();
  });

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

  document.getElementById('samples').addEventListener('click',
      () => download(kSamplesPath, 'zorvant-samples.tsv'));
  document.getElementById('transcript').addEventListener('click',
      () => download(kTranscriptPath, 'zorvant-transcript.txt'));
  document.getElementById('restart').addEventListener('click', start);

  document.fonts.load('16px ZorvantMono').finally(() => {
    terminal.open(document.getElementById('terminal'));
    start();
  });
})();
