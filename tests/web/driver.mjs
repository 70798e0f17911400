// Drives the game's web page in Debian's headless Chromium for the tests, which speak to it in
// JSON, one request a line on standard input, one answer a line on standard output:
//   {"do": "open", "url": ..., "clock": ms or null}          -> {"page": id}
//   {"do": "eval", "page": id, "script": "(arg) => ...", "arg": ...} -> {"value": ...}
//   {"do": "waitFor", "page": id, "script": ..., "arg": ..., "timeout": ms}
//   {"do": "press", "page": id, "keys": ["a", "Enter", "Control+d"]}  (real key presses)
//   {"do": "screenshot", "page": id, "path": ...}
//   {"do": "messages", "page": id}  -> {"value": [console errors and uncaught errors]}
//   {"do": "close", "page": id}
// A failed request answers {"error": "..."}; the driver itself goes on.
import { createInterface } from "node:readline";
import { chromium } from "playwright-core";

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  // The only page opened is the game's own, served from this machine; Chromium's sandbox, which
  // cannot start as root or in a bare chroot, would guard against nothing here.
  args: [
    "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
  ],
});

const pages = new Map();
let nextPage = 1;

async function open({ url, clock }) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await context.newPage();
  const messages = [];
  page.on("console", (m) => {
    if (m.type() === "error" || m.type() === "warning") messages.push(`${m.type()}: ${m.text()}`);
  });
  page.on("pageerror", (e) => messages.push(`uncaught: ${e.message}`));
  if (clock !== null && clock !== undefined) await page.clock.setFixedTime(clock);
  await page.goto(url);
  const id = nextPage++;
  pages.set(id, { context, page, messages });
  return { page: id };
}

async function answer(request) {
  if (request.do === "open") return open(request);
  const opened = pages.get(request.page);
  if (!opened) throw new Error(`no page ${request.page}`);
  const { context, page, messages } = opened;
  // Scripts come as the text of a function of one argument, run in the page.
  const run = ([script, arg]) => (0, eval)(script)(arg);
  switch (request.do) {
    case "eval": {
      const value = await page.evaluate(run, [request.script, request.arg]);
      return { value: value === undefined ? null : value };
    }
    case "waitFor":
      await page.waitForFunction(run, [request.script, request.arg],
        { timeout: request.timeout ?? 20000, polling: 10 });
      return {};
    case "press":
      for (const key of request.keys) await page.keyboard.press(key);
      return {};
    case "screenshot":
      await page.screenshot({ path: request.path });
      return {};
    case "messages":
      return { value: messages };
    case "close":
      await context.close();
      pages.delete(request.page);
      return {};
    default:
      throw new Error(`no such request: ${request.do}`);
  }
}

const lines = createInterface({ input: process.stdin });
console.log(JSON.stringify({ ready: true }));
for await (const line of lines) {
  let reply;
  try {
    reply = await answer(JSON.parse(line));
  } catch (error) {
    reply = { error: String(error && error.message ? error.message : error) };
  }
  console.log(JSON.stringify(reply));
}
await browser.close();
