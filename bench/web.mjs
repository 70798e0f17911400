// Measures the web page in headless Chromium: load to the bomb prompt (the median of warm
// loads, after one cold one), the bytes a first load transfers once gzipped, and the time per
// word of a thousand words typed in one go until the terminal has shown every screen. The words
// are steps down and up the first column, which holds no bomb: words that start no cue.
// Usage: node bench/web.mjs URL [loads]; prints one line of JSON.
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";

const [url, loads = "7"] = process.argv.slice(2);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
const context = await browser.newContext();
const page = await context.newPage();

let gzipped = 0;
page.on("response", async (response) => {
  const body = await response.body().catch(() => null);
  if (body !== null) gzipped += gzipSync(body, { level: 9 }).length;
});

async function loadToPrompt() {
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.minefieldPage && minefieldPage.reading, null,
    { polling: "raf" });
  return Date.now() - started;
}

await loadToPrompt();  // cold: fills the cache, and counts what a first visit transfers
const transferKB = gzipped / 1024;
const warm = [];
for (let i = 0; i < Number(loads); i++) warm.push(await loadToPrompt());
warm.sort((a, b) => a - b);

const words = 1000;
const perWordMs = await page.evaluate(async (count) => {
  minefieldPage.type("10\r");
  await minefieldPage.shown();
  const started = performance.now();
  minefieldPage.type("s\rw\r".repeat(count / 2));
  await minefieldPage.shown();
  return (performance.now() - started) / count;
}, words);

console.log(JSON.stringify({ loadMs: warm[warm.length >> 1], transferKB, perWordMs, words }));
await browser.close();
