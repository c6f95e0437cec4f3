// The chart of the last solve: the samples of the last block of the samples file (the text the
// samples download holds), drawn as SVG over the whole time limit with ticks and their values.
// The same SVG text is shown on the page and given by "Download chart".
'use strict';

(() => {
  const kWidth = 720;
  const kHeight = 340;
  const kPlot = { left: 78, right: kWidth - 24, top: 44, bottom: kHeight - 46 };
  const kTicks = 6;  // about as many ticks on each axis
  const kColours = {
    background: '#101010', frame: '#808080', grid: '#303030', text: '#e0e0e0',
    line: '#7fd4ff', limit: '#ffcf5c', fault: '#ff9a8a',
  };

  // The last solve's block of `text` (a samples file): its run, time limit, steps, samples
  // ([T, Y] as numbers) and the error row that stopped it, if any; null when there is none.
  function lastSolve(text) {
    const starts = [...text.matchAll(/^# zorvant [^\n]*, run (\d+)$/gm)];
    if (starts.length === 0) return null;
    const last = starts[starts.length - 1];
    const solve = { run: Number(last[1]), timeLimit: 0, steps: 0, samples: [], error: null };
    // Past the "# T<TAB>Y" line a comment is the error row, or a note told after the block.
    let inSamples = false;
    for (const line of text.slice(last.index).split('\n').slice(1)) {
      const limit = /^# time limit (\S+), (\d+) steps of /.exec(line);
      if (limit !== null) {
        solve.timeLimit = Number(limit[1]);
        solve.steps = Number(limit[2]);
      } else if (line === '# T\tY') {
        inSamples = true;
      } else if (inSamples && line.startsWith('# ')) {
        if (!line.startsWith('# note: ')) solve.error = line.slice(2);
      } else if (inSamples && line !== '') {
        const [t, y] = line.split('\t');
        solve.samples.push([Number(t), Number(y)]);
      }
    }
    return solve;
  }

  // Round steps (1, 2 or 5 times a power of ten) from `low` to `high`: about kTicks of them.
  function ticks(low, high) {
    const rough = (high - low) / kTicks;
    const power = 10 ** Math.floor(Math.log10(rough));
    const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= rough * 0.999) ??
                 10 * power;
    const values = [];
    for (let i = Math.ceil(low / step - 1e-9); i * step <= high + step * 1e-9; i += 1) {
      values.push(i * step);
    }
    return { step, values };
  }

  // A tick's value as written: no digits of the rounding of i * step, 0 as 0.
  function tickText(value, step) {
    if (Math.abs(value) < step * 1e-9) return '0';
    return String(Number(value.toPrecision(12)));
  }

  const escaped = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;')
      .replace(/>/g, '&gt;').replace(/"/g, '&quot;');

  // The ranges drawn: the time from 0 to the time limit (and any sample beyond), the values
  // with 0 among them, widened to whole ticks; a range of one value is widened to [0, 1].
  function ranges(solve) {
    const times = solve.samples.map(([t]) => t);
    const values = solve.samples.map(([, y]) => y);
    let t0 = Math.min(0, solve.timeLimit, ...times);
    let t1 = Math.max(0, solve.timeLimit, ...times);
    if (t0 === t1) t1 = t0 + 1;
    let y0 = Math.min(0, ...values);
    let y1 = Math.max(0, ...values);
    if (y0 === y1) y1 = y0 + 1;
    const { step } = ticks(y0, y1);
    y0 = Math.floor(y0 / step + 1e-9) * step;
    y1 = Math.ceil(y1 / step - 1e-9) * step;
    return { t0, t1, y0, y1 };
  }

  // The chart of `solve` as the text of an SVG document.
  function chartSvg(solve) {
    const { t0, t1, y0, y1 } = ranges(solve);
    const { left, right, top, bottom } = kPlot;
    const x = (t) => left + ((t - t0) / (t1 - t0)) * (right - left);
    const y = (v) => bottom - ((v - y0) / (y1 - y0)) * (bottom - top);
    const at = (value) => value.toFixed(2);
    const parts = [];
    const add = (text) => parts.push(text);
    add(`<svg xmlns="http://www.w3.org/2000/svg" width="${kWidth}" height="${kHeight}" ` +
        `viewBox="0 0 ${kWidth} ${kHeight}" font-family="DejaVu Sans, sans-serif" ` +
        `font-size="12" role="img">`);
    const title = `Run ${solve.run}: the response Y at each of the ${solve.samples.length} ` +
                  `samples, up to the time limit ${solve.timeLimit}`;
    add(`<title>${escaped(title)}</title>`);
    add(`<rect width="${kWidth}" height="${kHeight}" fill="${kColours.background}"/>`);
    add(`<text x="${left}" y="18" fill="${kColours.text}" font-size="14">` +
        `${escaped(title)}</text>`);
    if (solve.error !== null) {
      add(`<text x="${left}" y="34" fill="${kColours.fault}">Stopped: ` +
          `${escaped(solve.error)}</text>`);
    }
    const xTicks = ticks(t0, t1);
    for (const value of xTicks.values) {
      const px = at(x(value));
      add(`<line class="x-tick" x1="${px}" y1="${top}" x2="${px}" y2="${bottom + 5}" ` +
          `stroke="${kColours.grid}"/>`);
      add(`<text class="x-value" x="${px}" y="${bottom + 18}" text-anchor="middle" ` +
          `fill="${kColours.text}">${tickText(value, xTicks.step)}</text>`);
    }
    const yTicks = ticks(y0, y1);
    for (const value of yTicks.values) {
      const py = at(y(value));
      add(`<line class="y-tick" x1="${left - 5}" y1="${py}" x2="${right}" y2="${py}" ` +
          `stroke="${value === 0 ? kColours.frame : kColours.grid}"/>`);
      add(`<text class="y-value" x="${left - 8}" y="${py}" dy="0.35em" text-anchor="end" ` +
          `fill="${kColours.text}">${tickText(value, yTicks.step)}</text>`);
    }
    add(`<rect x="${left}" y="${top}" width="${right - left}" height="${bottom - top}" ` +
        `fill="none" stroke="${kColours.frame}"/>`);
    add(`<text x="${(left + right) / 2}" y="${kHeight - 8}" text-anchor="middle" ` +
        `fill="${kColours.text}">T</text>`);
    add(`<text x="16" y="${(top + bottom) / 2}" text-anchor="middle" ` +
        `fill="${kColours.text}">Y</text>`);
    const limit = at(x(solve.timeLimit));
    add(`<line class="time-limit" x1="${limit}" y1="${top}" x2="${limit}" y2="${bottom}" ` +
        `stroke="${kColours.limit}" stroke-dasharray="4 3"/>`);
    const anchor = x(solve.timeLimit) > (left + right) / 2 ? 'end' : 'start';
    add(`<text x="${limit}" y="${top - 4}" text-anchor="${anchor}" fill="${kColours.limit}">` +
        `time limit ${solve.timeLimit}</text>`);
    const points = solve.samples.map(([t, v]) => `${at(x(t))},${at(y(v))}`).join(' ');
    add(`<polyline class="samples" points="${points}" fill="none" stroke="${kColours.line}" ` +
        `stroke-width="1.5" stroke-linejoin="round"/>`);
    // A lone sample makes no line: a dot shows it.
    if (solve.samples.length === 1) {
      const [[t, v]] = solve.samples;
      add(`<circle cx="${at(x(t))}" cy="${at(y(v))}" r="2.5" fill="${kColours.line}"/>`);
    }
    add('</svg>');
    return `${parts.join('\n')}\n`;
  }

  // The chart on the page: `figure` shows it (and what it held at first when there is none),
  // `button` ("Download chart") is enabled while there is one.
  function chartOnPage(figure, button) {
    const empty = [...figure.childNodes];
    let svg = null;
    const clear = () => {
      svg = null;
      figure.replaceChildren(...empty);
      button.disabled = true;
    };
    // The last solve of the samples file's `text`.
    const show = (text) => {
      const solve = lastSolve(text);
      if (solve === null) {
        clear();
        return;
      }
      svg = chartSvg(solve);
      const drawn = new DOMParser().parseFromString(svg, 'image/svg+xml').documentElement;
      figure.replaceChildren(document.importNode(drawn, true));
      button.disabled = false;
    };
    clear();
    return { show, clear, svg: () => svg };
  }

  const api = { lastSolve, ticks, chartSvg, chartOnPage };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else window.zorvantChart = api;
})();
