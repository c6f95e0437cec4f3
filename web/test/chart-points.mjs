// The samples a chart's SVG shows, read back as a reader of the chart would: each point of its
// line placed against the values written at the first and last tick of each axis.
//   chartPoints(svg) -> { points: [[T, Y]], tolerance: [dT, dY] }
// `tolerance`: a fiftieth of a pixel in each axis's units, as far as the chart's coordinates,
// written to a hundredth of a pixel, can be from the exact place.
const attribute = (element, name) => Number(new RegExp(`\\b${name}="([^"]*)"`).exec(element)[1]);

// [place in pixels, value written] of each tick of the class's labels.
function labels(svg, kind, place) {
  const found = [...svg.matchAll(new RegExp(`<text class="${kind}"[^>]*>([^<]*)</text>`, 'g'))];
  return found.map(([element, text]) => [attribute(element, place), Number(text)]);
}

// The linear map from pixels to values through the first and last label.
function axis(ticks) {
  if (ticks.length < 2) throw new Error(`an axis with ${ticks.length} ticks`);
  const [[p0, v0], [p1, v1]] = [ticks[0], ticks[ticks.length - 1]];
  const perPixel = (v1 - v0) / (p1 - p0);
  return { at: (p) => v0 + (p - p0) * perPixel, pixel: Math.abs(perPixel) };
}

export function chartPoints(svg) {
  const x = axis(labels(svg, 'x-value', 'x'));
  const y = axis(labels(svg, 'y-value', 'y'));
  const line = /<polyline class="samples" points="([^"]*)"/.exec(svg);
  if (line === null) return { points: [], tolerance: [0, 0] };
  const points = line[1] === '' ? [] : line[1].split(' ').map((pair) => {
    const [px, py] = pair.split(',').map(Number);
    return [x.at(px), y.at(py)];
  });
  return { points, tolerance: [x.pixel / 50, y.pixel / 50] };
}

// The samples of each block of a samples file: [[T, Y]] for each solve, in order.
export function samplesOfEachSolve(text) {
  return text.split(/^# zorvant /m).slice(1).map((block) => block.split('\n')
      .filter((line) => line !== '' && !line.startsWith('#') && line.includes('\t'))
      .map((line) => line.split('\t').map(Number)));
}

// Where the points of a chart and the samples differ: '' when every point is its sample.
export function pointsDiffer(svg, samples) {
  const { points, tolerance } = chartPoints(svg);
  if (points.length !== samples.length) {
    return `${points.length} points for ${samples.length} samples`;
  }
  for (const [i, [t, y]] of samples.entries()) {
    const [pt, py] = points[i];
    if (Math.abs(pt - t) > tolerance[0] || Math.abs(py - y) > tolerance[1]) {
      return `point ${i} at (${pt}, ${py}), the sample at (${t}, ${y})`;
    }
  }
  return '';
}
