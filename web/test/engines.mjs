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

// An engine whose downloads go to the folder `downloads` without a question: Firefox is told it
// at launch, chromium for each page (allowDownloads).
export function launchEngine(puppeteer, engine, profile, downloads) {
  if (kEngines[engine] === undefined) throw new Error(`no engine ${engine}`);
  const options = { headless: true, userDataDir: profile, ...kEngines[engine]() };
  if (engine === 'firefox') {
    options.extraPrefsFirefox = {
      'browser.download.folderList': 2,
      'browser.download.dir': downloads,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.download.alwaysOpenPanel': false,
    };
  }
  return puppeteer.launch(options);
}

export async function allowDownloads(page, engine, downloads) {
  if (engine !== 'chromium') return;
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
}
