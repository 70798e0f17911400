// Measures the web page as a player on a slow phone meets it, against its floor, in headless
// Chromium on Lighthouse's mobile profile (the CPU slowed 4 times; the network 150 ms a round
// trip, 1.6 Mbit/s down, 750 kbit/s up), both served compressed as static hosts serve them. The
// floor (bench/page/floor-page.html, at /floor/) is the game's own minefield.js and minefield.wasm
// with nothing else. Each run measures the page and the floor one after the other, in turns:
// - a first visit, from nothing cached to the bomb prompt, and what it transfers, file by file;
// - a repeat visit to the bomb prompt, served by the worker (these two three times a run, on
//   new phones: they vary the most);
// - a key (Enter) or a tap to the next screen painted, as the browser's Event Timing API
//   measures an interaction (the web's Interaction to Next Paint): its 95th percentile; a key
//   is held and a finger rests on the pad as long as in a quick press;
// - words typed in bulk, each handed over by Enter as soon as the last is in: the time per word
//   to the last screen painted.
// A second floor, the bare one (bench/bare.cpp linked for the page as the game is, in BARE, behind
// the same floor page at /bare/floor/), shows what any WebAssembly program pays to print one line
// and wait for a word: its first and repeat visits alone are measured.
// Usage: node bench/page/web.mjs SITE [runs] [BARE]; prints one line of JSON. It measures, it
// never fails.
import { readFileSync } from "node:fs";
import { chromium, devices } from "playwright-core";
import { launchWithoutOwnUi } from "../../tools/browser-ui.mjs";
import { serveSite } from "./site-server.mjs";

const [site, runs = "5", bare] = process.argv.slice(2);
const KEYS = 20;         // Enter presses a visit measures, each one turn
const TAPS = 20;         // taps on the pad, the page alone having one
const WORDS = 1000;      // words typed in bulk
const LOADS = 3;         // first and repeat visits of each a run measures
const PRESS_MS = 80;     // how long a key is held, or a finger rests on the glass, in a quick
                         // press: a press no longer than a millisecond would count the
                         // browser's handling of the key or finger going down as a wait for
                         // the one coming up

const floorPage = readFileSync(new URL("floor-page.html", import.meta.url));
const floorWorker = readFileSync(new URL("floor-worker.js", import.meta.url));
const { origin, server } = await serveSite(site, {
  "/floor/index.html": floorPage,
  "/floor/worker.js": floorWorker,
  ...(bare ? {
    "/bare/floor/index.html": floorPage,
    "/bare/floor/worker.js": floorWorker,
    "/bare/minefield.js": readFileSync(`${bare}/minefield.js`),
    "/bare/minefield.wasm": readFileSync(`${bare}/minefield.wasm`),
  } : {}),
});
const PAGES = { page: `${origin}/`, floor: `${origin}/floor/`, bare: `${origin}/bare/floor/` };

const launching = {
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync"],
};
const browser = await launchWithoutOwnUi(chromium, launching);

// Put into the page and the floor alike, before their own scripts: the observer the tests use
// too (what the game writes and whether it waits), and then
// - when the bomb prompt was first painted, from the start of the page's navigation: the frame
//   after the one in which the game was first found waiting. Taken by the page itself and told on
//   its console, which the driver only listens to: a driver that polled the page while it loads
//   would run scripts of its own in it and be counted against whichever page loads longer;
// - every interaction's duration as Event Timing reports it, by its id. Interactions shorter
//   than the API's smallest threshold (16 ms) are not reported at all;
// - enter(word): `word` put in the text field and Enter pressed, as the page's own listener
//   takes the key.
const PROMPT_PAINTED = "bench: prompt painted at ";
const OBSERVER = readFileSync(new URL("../../tools/page-observer.js", import.meta.url), "utf8");
const WATCH_PAGE = `${OBSERVER}
const watchForPrompt = () => {
  if (observed.reading) {
    requestAnimationFrame(() => console.log(${JSON.stringify(PROMPT_PAINTED)} + performance.now()));
  } else {
    requestAnimationFrame(watchForPrompt);
  }
};
requestAnimationFrame(watchForPrompt);
window.interactions = new Map();
new PerformanceObserver((list) => {
  for (const entry of list.getEntries()) {
    if (entry.interactionId) {
      interactions.set(entry.interactionId,
                       Math.max(interactions.get(entry.interactionId) || 0, entry.duration));
    }
  }
}).observe({ type: "event", buffered: true, durationThreshold: 16 });
window.enter = (word) => {
  const field = document.getElementById("typing");
  field.value = word;
  field.dispatchEvent(new KeyboardEvent("keydown",
                                        { key: "Enter", bubbles: true, cancelable: true }));
};`;

// A new phone, as Lighthouse's mobile profile sees it.
async function slowPhone() {
  const context = await browser.newContext({ ...devices["Pixel 7"] });
  await context.addInitScript(WATCH_PAGE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
  });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  const urls = new Map();
  const sizes = {};
  cdp.on("Network.requestWillBeSent", (event) => urls.set(event.requestId, event.request.url));
  cdp.on("Network.loadingFinished", (event) => {
    const url = urls.get(event.requestId) || "?";
    sizes[url] = (sizes[url] || 0) + event.encodedDataLength;
  });
  return { context, page, cdp, sizes: () => ({ ...sizes }) };
}

async function toBombPrompt(page, load) {
  const told = page.waitForEvent("console", {
    predicate: (message) => message.text().startsWith(PROMPT_PAINTED), timeout: 60000,
  });
  await load({ waitUntil: "commit" });
  return Number((await told).text().slice(PROMPT_PAINTED.length));
}

// Until the screen of the turn after `turns` has been painted.
async function painted(page, turns) {
  await page.waitForFunction((n) => observed.reading &&
    observed.output.split("Make a move").length > n, turns, { polling: "raf" });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() =>
    setTimeout(resolve))));
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};

// A finger put on the middle of `button` and lifted PRESS_MS later.
async function fingerTap({ cdp }, button) {
  const box = await button.boundingBox();
  const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
  await new Promise((resolve) => setTimeout(resolve, PRESS_MS));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// The durations of the interactions since `before`, `made` of them: those Event Timing left out
// took less than 16 ms, and count as 16.
async function interactionsSince(page, before, made) {
  const durations = await page.evaluate((skip) => [...interactions.values()].slice(skip), before);
  return [...durations, ...Array(Math.max(0, made - durations.length)).fill(16)];
}

// A first and a repeat visit of `which` ("page" or "floor") on a new phone, and what the first
// transferred. Returns the phone, still open, and the figures.
async function firstAndRepeat(which) {
  const phone = await slowPhone();
  const { page } = phone;
  const result = { first: await toBombPrompt(page, (how) => page.goto(PAGES[which], how)) };
  result.sizes = phone.sizes();
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (registration.active.state !== "activated") {
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  });
  result.repeat = await toBombPrompt(page, (how) => page.reload(how));
  return { phone, result };
}

// One whole visit of `which`: first and repeat visit, keys, taps, words in bulk.
async function visit(which) {
  const { phone, result } = await firstAndRepeat(which);
  const { page } = phone;
  await page.evaluate(() => enter("10"));
  await painted(page, 1);
  // Enter, with the word already in the field: the one interaction of each turn.
  let before = await page.evaluate(() => interactions.size);
  for (let turn = 1; turn <= KEYS; turn++) {
    await page.evaluate((word) => { document.getElementById("typing").value = word; },
      turn % 2 ? "s" : "w");  // down and up the first column, which holds no bomb
    await page.keyboard.press("Enter", { delay: PRESS_MS });
    await painted(page, 1 + turn);
  }
  result.keys = await interactionsSince(page, before, KEYS);
  if (which === "page") {
    before = await page.evaluate(() => interactions.size);
    for (let tap = 1; tap <= TAPS; tap++) {
      await fingerTap(phone, page.getByRole("button", {
        name: tap % 2 ? "S backward" : "W forward", exact: true }));
      await painted(page, 1 + KEYS + tap);
    }
    result.taps = await interactionsSince(page, before, TAPS);
  }
  const turns = 1 + KEYS + (which === "page" ? TAPS : 0);
  result.perWord = await page.evaluate(async ({ count, turns }) => {
    const started = performance.now();
    for (let word = 0; word < count; word++) enter(word % 2 ? "w" : "s");
    while (observed.output.split("Make a move").length <= turns + count || !observed.reading) {
      await new Promise((resolve) => setTimeout(resolve));
    }
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
    return (performance.now() - started) / count;
  }, { count: WORDS, turns });
  await phone.context.close();
  return result;
}

// Loading varies most from one visit to the next: each run adds visits that only load.
const seen = { page: [], floor: [] };
const loads = { page: [], floor: [], bare: [] };
for (let run = 0; run < Number(runs); run++) {
  const order = run % 2 === 0 ? ["page", "floor"] : ["floor", "page"];
  for (let load = 1; load < LOADS; load++) {
    for (const which of bare ? [...order, "bare"] : order) {
      const { phone, result } = await firstAndRepeat(which);
      await phone.context.close();
      loads[which].push(result);
    }
  }
  for (const which of order) seen[which].push(await visit(which));
}

const transferredKB = (visits) => median(visits.map((v) =>
  Object.values(v.sizes).reduce((sum, size) => sum + size, 0) / 1024));

// Visits that only load: the first and repeat visits, and what the first transferred.
function loadFigures(loads) {
  return {
    loads: loads.length,
    firstVisitMs: median(loads.map((v) => v.first)),
    repeatVisitMs: median(loads.map((v) => v.repeat)),
    transferKB: transferredKB(loads),
  };
}

function figures(visits, onlyLoads) {
  const all = (key) => visits.flatMap((v) => v[key] || []);
  const byFile = {};
  for (const [url, size] of Object.entries(visits[0].sizes)) {
    byFile[new URL(url).pathname] = Math.round(size / 102.4) / 10;
  }
  return {
    ...loadFigures([...visits, ...onlyLoads]),
    transferKB: transferredKB(visits),
    enterP95Ms: percentile(all("keys"), 95),
    tapP95Ms: visits[0].taps ? percentile(all("taps"), 95) : null,
    perWordMs: median(visits.map((v) => v.perWord)),
    byFile,
  };
}
console.log(JSON.stringify({ runs: Number(runs), words: WORDS, pressMs: PRESS_MS,
                             page: figures(seen.page, loads.page),
                             floor: figures(seen.floor, loads.floor),
                             bare: bare ? loadFigures(loads.bare) : null }));
await browser.close();
server.close();
