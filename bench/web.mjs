// Measures the web page as a player on a slow phone meets it, in headless Chromium on
// Lighthouse's mobile profile (the CPU slowed 4 times; the network 150 ms a round trip,
// 1.6 Mbit/s down, 750 kbit/s up), the page served compressed as static hosts serve it:
// - first visit, from nothing cached to the bomb prompt, and what it transfers;
// - repeat visit to the bomb prompt, served by the page's worker;
// - a tap to the next screen rendered, over a game of taps (the 95th percentile);
// - words typed in bulk: the time per word against the floor, a bare page with the same
//   terminal widget writing the same bytes in the same pieces (bench/floor-page.html).
// Usage: node bench/web.mjs SITE [runs]; prints one line of JSON. It measures, it never fails.
import { readFileSync, readdirSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join } from "node:path";
import { gzipSync } from "node:zlib";
import { chromium, devices } from "playwright-core";

const [site, runs = "5"] = process.argv.slice(2);
const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".wav": "audio/wav", ".png": "image/png", ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
};

// Every file of the site, and the floor page beside the widget, gzipped once as a host would.
const files = new Map();
function add(path, data) {
  files.set(path, { data, gzipped: gzipSync(data, { level: 9 }), type: TYPES[extname(path)] });
}
function addFolder(folder, prefix = "/") {
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) addFolder(path, `${prefix}${name}/`);
    else add(prefix + name, readFileSync(path));
  }
}
addFolder(site);
add("/floor-page.html", readFileSync(new URL("floor-page.html", import.meta.url)));
const server = createServer((request, response) => {
  let path = new URL(request.url, "http://here").pathname;
  if (path.endsWith("/")) path += "index.html";
  const file = files.get(path);
  if (file === undefined) {
    response.writeHead(404).end();
    return;
  }
  const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "");
  response.writeHead(200, { "content-type": file.type || "application/octet-stream",
    ...(gzip ? { "content-encoding": "gzip" } : {}) });
  response.end(gzip ? file.gzipped : file.data);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});

// A new phone, as Lighthouse's mobile profile sees it.
async function slowPhone() {
  const context = await browser.newContext({ ...devices["Pixel 7"] });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
  });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  let transferred = 0;
  cdp.on("Network.loadingFinished", (event) => { transferred += event.encodedDataLength; });
  return { context, page, transferred: () => transferred };
}

async function toBombPrompt(page, load) {
  const started = Date.now();
  await load();
  await page.waitForFunction(() => window.minefieldPage && minefieldPage.reading, null,
    { polling: "raf", timeout: 60000 });
  return Date.now() - started;
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};

const first = [];
const repeat = [];
let transferKB = 0;
for (let run = 0; run < Number(runs); run++) {
  const phone = await slowPhone();
  first.push(await toBombPrompt(phone.page, () => phone.page.goto(url)));
  transferKB = phone.transferred() / 1024;
  await phone.page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (registration.active.state !== "activated") {
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  });
  repeat.push(await toBombPrompt(phone.page, () => phone.page.reload()));
  await phone.context.close();
}

// Taps: each from the finger going down to the terminal rendering the screen it brought.
const phone = await slowPhone();
await toBombPrompt(phone.page, () => phone.page.goto(url));
await phone.page.evaluate(() => {
  const write = Terminal.prototype.write;
  Terminal.prototype.write = function (...args) {
    if (!window.watched) {
      window.watched = true;
      this.onRender(() => { window.renderedAt = performance.now(); });
    }
    return write.apply(this, args);
  };
  document.addEventListener("pointerdown", () => { window.tappedAt = performance.now(); }, true);
});
const tap = (name) => phone.page.getByRole("button", { name, exact: true }).tap();
await tap("1");
await tap("0");
await tap("Enter");
await phone.page.waitForFunction(() => minefieldPage.output.includes("Make a move"));
const taps = [];
for (let i = 0; i < 40; i++) {  // down and up the first column, which holds no bomb
  const screens = await phone.page.evaluate(() => minefieldPage.output.split("Make").length);
  await tap(i % 2 === 0 ? "S backward" : "W forward");
  taps.push(await phone.page.evaluate(async (before) => {
    while (minefieldPage.output.split("Make").length === before || !(renderedAt > tappedAt)) {
      await new Promise((resolve) => setTimeout(resolve, 1));
    }
    return renderedAt - tappedAt;
  }, screens));
}
await phone.context.close();

// Words in bulk, in the game and on the floor page, both on the slowed CPU.
const words = 1000;
const bulk = await slowPhone();
await toBombPrompt(bulk.page, () => bulk.page.goto(url));
const game = await bulk.page.evaluate(async (count) => {
  minefieldPage.type("10\r");
  await minefieldPage.shown();
  const pieces = [];
  let size = null;
  const write = Terminal.prototype.write;
  Terminal.prototype.write = function (data, ...rest) {
    pieces.push(data);
    size = { cols: this.cols, rows: this.rows, fontSize: this.options.fontSize };
    return write.call(this, data, ...rest);
  };
  const started = performance.now();
  minefieldPage.type("s\rw\r".repeat(count / 2));
  await minefieldPage.shown();
  return { perWord: (performance.now() - started) / count, pieces, size };
}, words);
await bulk.page.goto(`${url}floor-page.html`);
const floor = [];
for (let run = 0; run < 3; run++) {
  floor.push(await bulk.page.evaluate(async ({ pieces, size, count }) => {
    prepare(size);
    const started = performance.now();
    await replay(pieces);
    return (performance.now() - started) / count;
  }, { pieces: game.pieces, size: game.size, count: words }));
}
await bulk.context.close();

console.log(JSON.stringify({
  firstVisitMs: median(first), repeatVisitMs: median(repeat), transferKB,
  tapP95Ms: percentile(taps, 95), tapMedianMs: median(taps),
  perWordMs: game.perWord, floorPerWordMs: median(floor), words,
}));
await browser.close();
server.close();
