// The two engines the page's tests run in, as puppeteer-core launches them (it downloads no
// browser): Debian's chromium, and Debian's Firefox ESR through WebDriver BiDi.
export const kEngines = {
  chromium: () => ({
    executablePath: process.env.ZORVANT_CHROMIUM ?? '/usr/bin/chromium',
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync',
           ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  }),
  firefox: () => ({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: process.env.ZORVANT_FIREFOX ?? '/usr/bin/firefox-esr',
  }),
};
