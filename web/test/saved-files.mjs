// What the page hands the browser to save, caught in the page itself (so in every engine alike):
// each download's name and text, in the order they were given.
//   await keepSaved(page) after each load; await savedFiles(page) -> [{ name, text }]
export const keepSaved = (page) => page.evaluate(() => {
  window.saved = [];
  const blobs = new Map();
  const createObjectURL = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    const address = createObjectURL(blob);
    blobs.set(address, blob);
    return address;
  };
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function saveClick() {
    const name = this.download;
    window.saved.push(blobs.get(this.href).text().then((text) => ({ name, text })));
    click.call(this);
  };
});

export const savedFiles = (page) => page.evaluate(() => Promise.all(window.saved));
