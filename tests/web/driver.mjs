// Drives the game's web page in Debian's headless Chromium for the tests, which speak to it in
// JSON, one request a line on standard input, one answer a line on standard output:
//   {"do": "open", "url": ..., "clock": ms or null,          -> {"page": id}
//    "device": a Playwright device name or null (a desktop window), "width": px or null,
//    "init": a script run in the page before its own, "context": a page whose browser
//    context (cache, service workers, network) the new page shares, or null for a new one}
//   {"do": "tap", "page": id, "name": ..., "within": a CSS selector or null}
//     (a finger's tap on the button of that name, in that part of the page)
//   {"do": "offline", "page": id, "offline": true or false}  (for the page's whole context)
//   {"do": "reload", "page": id}
//   {"do": "goto", "page": id, "url": ...}
//   {"do": "requests", "page": id}  -> {"value": [every address the page asked for]}
//   {"do": "eval", "page": id, "script": "(arg) => ...", "arg": ...} -> {"value": ...}
//   {"do": "waitFor", "page": id, "script": ..., "arg": ..., "timeout": ms}
//   {"do": "press", "page": id, "keys": ["a", "Enter", "Control+d"]}  (real key presses)
//   {"do": "screenshot", "page": id, "path": ...}
//   {"do": "messages", "page": id}  -> {"value": [console errors and uncaught errors]}
//   {"do": "close", "page": id}
// A failed request answers {"error": "..."}; the driver itself goes on.
import { createInterface } from "node:readline";
import { chromium, devices } from "playwright-core";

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

async function open({ url, clock, device, width, init, context: sharing }) {
  let context;
  if (sharing) {
    context = pages.get(sharing).context;
  } else {
    const options = device ? { ...devices[device] } : { viewport: { width: 1000, height: 700 } };
    if (width) options.viewport = { ...options.viewport, width };
    context = await browser.newContext(options);
  }
  const page = await context.newPage();
  const messages = [];
  const requests = [];
  page.on("console", (m) => {
    if (m.type() === "error" || m.type() === "warning") messages.push(`${m.type()}: ${m.text()}`);
  });
  page.on("pageerror", (e) => messages.push(`uncaught: ${e.message}`));
  page.on("request", (r) => requests.push(r.url()));
  if (init) await page.addInitScript(init);
  if (clock !== null && clock !== undefined) await page.clock.setFixedTime(clock);
  await page.goto(url);
  const id = nextPage++;
  pages.set(id, { context, page, messages, requests, owner: !sharing });
  return { page: id };
}

async function answer(request) {
  if (request.do === "open") return open(request);
  const opened = pages.get(request.page);
  if (!opened) throw new Error(`no page ${request.page}`);
  const { context, page, messages, requests } = opened;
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
    case "tap":
      await (request.within ? page.locator(request.within) : page)
        .getByRole("button", { name: request.name, exact: true }).tap();
      return {};
    case "offline":
      await context.setOffline(request.offline);
      return {};
    case "reload":
      await page.reload();
      return {};
    case "goto":
      await page.goto(request.url);
      return {};
    case "requests":
      return { value: requests };
    case "screenshot":
      await page.screenshot({ path: request.path });
      return {};
    case "messages":
      return { value: messages };
    case "close":
      // A context goes with the page that made it, and with it every page sharing it.
      if (opened.owner) {
        await context.close();
        for (const [id, other] of pages) if (other.context === context) pages.delete(id);
      } else {
        await page.close();
        pages.delete(request.page);
      }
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
