// What the page's tests in an engine share: their command line, the count of checks with the way
// a failure is told, and the screen's rows as xterm.js holds them.
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { kEngines } from './engines.mjs';

// node TEST.mjs ENGINE SITE_DIR NATIVE_BUILD NODE_MODULES [more paths]: the engine, every path
// resolved, and the puppeteer-core that `npm ci` put in NODE_MODULES.
export function testArguments() {
  const [engine, ...given] = process.argv.slice(2);
  if (kEngines[engine] === undefined) throw new Error(`no engine ${engine}`);
  const paths = given.map((path) => resolve(path));
  const puppeteer = createRequire(join(paths[2], 'index.js'))('puppeteer-core');
  return { engine, paths, puppeteer };
}

// check(ok, what) tells a failure at once; end(name) tells the counts and fails the process.
export function checker(engine) {
  let checks = 0;
  let failures = 0;
  return {
    check(ok, what) {
      checks += 1;
      if (!ok) {
        failures += 1;
        console.error(`FAIL (${engine}): ${what}`);
      }
    },
    failures: () => failures,
    end(name) {
      console.log(`${name} (${engine}): ${checks - failures} passed, ${failures} failed`);
      if (failures > 0) process.exit(1);
    },
  };
}

// The 25 rows, each without its trailing blanks: a blank the program wrote is a space to
// xterm.js, and the native screens lose theirs too.
export function screenRows(page) {
  return page.evaluate(() => {
    const buffer = window.zorvantPage.terminal.buffer.active;
    const rows = [];
    for (let row = 0; row < 25; row += 1) {
      rows.push(buffer.getLine(row).translateToString(true).replace(/ +$/, ''));
    }
    return rows;
  });
}
