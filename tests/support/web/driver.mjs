// Drives the game's web page for the tests in Debian's headless Chromium (Playwright) or, given
// "firefox", in Debian's Firefox ESR (puppeteer-core over WebDriver BiDi); given "shown" after
// the engine, in a window on the display, open to its screen reader. The tests speak to it
// in JSON, one request a line on standard input, one answer a line on standard output:
//   {"do": "open", "url": ..., "clock": ms or null,          -> {"page": id}
//    "device": a Playwright device name or null (a desktop window), "width", "height": px or
//    null (Firefox knows no devices: a window of that size),
//    "init": a script run in the page before its own, "javascript": false for a page with
//    scripts off (Chromium only; no request can then run a script in it), "reducedMotion":
//    true for a player who asks for less motion (Chromium only), "context": a page
//    whose browser context (cache, service workers, network) the new page shares, or null for
//    a new one, "until": "domcontentloaded" to answer once the page's own script has run,
//    not waiting for the rest of what it loads}
//   {"do": "tap", "page": id, "name": ..., "within": a CSS selector or null}
//     (a finger's tap on the button of that name, in that part of the page)
//   {"do": "click", "page": id, "selector": ...}  (the mouse clicked at the middle of the
//     element, whether or not it takes clicks)
//   {"do": "compose", "page": id, "text": ...}  (Chromium only: an input method composes
//     `text` in the focused field, as a Japanese or Chinese one or a phone's suggestions do,
//     and the composition is ended by Enter, which keeps the text in the field)
//   {"do": "reload", "page": id}
//   {"do": "goto", "page": id, "url": ...}
//   {"do": "requests", "page": id}  -> {"value": [every address the page asked for]}
//   {"do": "eval", "page": id, "script": "(arg) => ...", "arg": ...} -> {"value": ...}
//   {"do": "waitFor", "page": id, "script": ..., "arg": ..., "timeout": ms}
//   {"do": "press", "page": id, "keys": ["a", "Enter", "Control+d"]}  (real key presses)
//   {"do": "screenshot", "page": id, "path": ...}
//   {"do": "text", "page": id}  -> {"value": the text the page shows}
//   {"do": "messages", "page": id}  -> {"value": [console errors and uncaught errors]}
//   {"do": "close", "page": id}
// A failed request answers {"error": "..."}; the driver itself goes on.
import { readFileSync } from "node:fs";
import { createInterface } from "node:readline";
import { chromium, devices } from "playwright-core";
import puppeteer from "puppeteer-core";
import { launchWithoutOwnUi } from "../../../tools/browser-ui.mjs";

const firefox = process.argv[2] === "firefox";
// "shown": a window on the display, its page open to the desktop's screen reader.
const shown = process.argv[3] === "shown";
const DESKTOP = { width: 1000, height: 700 };

const chromiumOptions = {
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: !shown,
  // The only page opened is the game's own, served from this machine; Chromium's sandbox,
  // which cannot start as root or in a bare chroot, would guard against nothing here.
  args: [
    "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    ...(shown ? ["--force-renderer-accessibility"] : []),
  ],
};
const browser = firefox ?
  await puppeteer.launch({
    browser: "firefox", headless: !shown,
    executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
    env: shown ? { ...process.env, GNOME_ACCESSIBILITY: "1" } : process.env,
  }) :
  // Headless, without the pop-up of its own address bar, which Chromium builds in a renderer of
  // its own for every new window: a fifth of the page tests' processor time here. Shown on a
  // desktop, as a player's browser is, with it (and no first window for a screen reader to
  // hear of).
  shown ? await chromium.launch(chromiumOptions) :
    await launchWithoutOwnUi(chromium, chromiumOptions);

const pages = new Map();
let nextPage = 1;

// The scripts put into the page, shared with WebKit's driver: the text of an object of functions.
const IN_PAGE = readFileSync(new URL("in-page.js", import.meta.url), "utf8");
const inPage = (name) => `(${IN_PAGE}).${name}`;
// The clock frozen at `ms` before the page's own scripts run.
const frozenClock = (ms) => `(${inPage("freezeClock")})(${Number(ms)});`;

async function newPage({ device, width, height, clock, javascript, reducedMotion,
  context: sharing }) {
  if (firefox) {
    const context = sharing ? pages.get(sharing).context : await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: width || DESKTOP.width, height: height || DESKTOP.height });
    if (clock !== null && clock !== undefined) {
      await page.evaluateOnNewDocument(frozenClock(clock));
    }
    return { context, page };
  }
  let context;
  if (sharing) {
    context = pages.get(sharing).context;
  } else {
    const options = device ? { ...devices[device] } : { viewport: { ...DESKTOP } };
    if (width) options.viewport = { ...options.viewport, width };
    if (height) options.viewport = { ...options.viewport, height };
    if (javascript === false) options.javaScriptEnabled = false;
    if (reducedMotion) options.reducedMotion = "reduce";
    context = await browser.newContext(options);
  }
  const page = await context.newPage();
  if (clock !== null && clock !== undefined) await page.addInitScript(frozenClock(clock));
  return { context, page };
}

async function open(request) {
  const { context, page } = await newPage(request);
  const messages = [];
  const requests = [];
  page.on("console", (m) => {
    if (m.type() === "error" || m.type() === "warning") messages.push(`${m.type()}: ${m.text()}`);
  });
  page.on("pageerror", (e) => messages.push(`uncaught: ${e.message}`));
  page.on("request", (r) => requests.push(r.url()));
  if (request.init) {
    await (firefox ? page.evaluateOnNewDocument(request.init) : page.addInitScript(request.init));
  }
  await page.goto(request.url, { waitUntil: request.until || "load" });
  const id = nextPage++;
  pages.set(id, { context, page, messages, requests, owner: !request.context });
  return { page: id };
}

// A key as Playwright names it ("a", "Enter", "Control+d"), pressed in Firefox.
async function pressInFirefox(keyboard, key) {
  const parts = key.length > 1 ? key.split("+") : [key];
  const pressed = parts.pop();
  for (const modifier of parts) await keyboard.down(modifier);
  await keyboard.press(pressed);
  for (const modifier of parts.reverse()) await keyboard.up(modifier);
}

// A script of the tests, the text of a function of one argument, called with `arg`: one
// expression, evaluated by the driver itself, as the page's own policy allows no eval in it.
function called(script, arg) {
  return `(${script})(${JSON.stringify(arg ?? null)})`;
}

// Polls `expression` until it is true, every 10 ms, for at most `timeout` ms.
async function waitFor(page, expression, timeout) {
  const deadline = Date.now() + timeout;
  for (;;) {
    let error = null;
    try {
      if (await page.evaluate(expression)) return;
    } catch (failed) {
      error = failed;  // a page on its way in: asked again
    }
    if (Date.now() > deadline) {
      throw new Error(`not within ${timeout} ms: ${expression.slice(0, 200)}` +
                      (error ? ` (${error.message})` : ""));
    }
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

// The mouse clicked at the middle of the element `selector` finds.
async function clickAt(page, selector) {
  const element = await page.$(selector);
  if (element === null) throw new Error(`nothing is ${selector}`);
  const box = await element.boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

// An input method's composition of `text` in the focused field, ended by Enter as a player ends
// one: the key goes down while the text is still being composed, the text is committed, the key
// comes up.
async function compose(page, text) {
  const session = await page.context().newCDPSession(page);
  try {
    await session.send("Input.imeSetComposition",
                       { text, selectionStart: text.length, selectionEnd: text.length });
    const enter = { key: "Enter", code: "Enter", windowsVirtualKeyCode: 229 };
    await session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...enter });
    await session.send("Input.insertText", { text });
    await session.send("Input.dispatchKeyEvent", { type: "keyUp", ...enter });
  } finally {
    await session.detach();
  }
}

// The button of that accessible name, in that part of the page, clicked.
async function tapInFirefox(page, name, within) {
  const button = await page.evaluateHandle(called(inPage("button"), [name, within]));
  if (!(await button.evaluate((b) => b !== null))) throw new Error(`no button ${name}`);
  await button.click();
}

async function answer(request) {
  if (request.do === "open") return open(request);
  const opened = pages.get(request.page);
  if (!opened) throw new Error(`no page ${request.page}`);
  const { context, page, messages, requests } = opened;
  switch (request.do) {
    case "eval": {
      const value = await page.evaluate(called(request.script, request.arg));
      return { value: value === undefined ? null : value };
    }
    case "waitFor":
      await waitFor(page, called(request.script, request.arg), request.timeout ?? 20000);
      return {};
    case "press":
      for (const key of request.keys) {
        await (firefox ? pressInFirefox(page.keyboard, key) : page.keyboard.press(key));
      }
      return {};
    case "tap":
      if (firefox) {
        await tapInFirefox(page, request.name, request.within);
      } else {
        await (request.within ? page.locator(request.within) : page)
          .getByRole("button", { name: request.name, exact: true }).tap();
      }
      return {};
    case "click":
      await clickAt(page, request.selector);
      return {};
    case "compose":
      if (firefox) throw new Error("Firefox's driver has no input method");
      await compose(page, request.text);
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
    case "text":
      return { value: await page.$eval("body", (body) => body.innerText) };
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
