// Chromium without the pop-up of its own address bar: a page of the browser's, which every new
// window (each phone of the benchmarks) builds in a renderer of its own as it opens, taking a
// core from the page for longer than a first visit lasts, and a different share of each visit.
// A phone's browser builds its own UI on cores of its own, not the page's.
const SWITCH = "--disable-features=";
const OWN_UI = ["PreloadTopChromeWebUI", "WebUIOmniboxPopup", "WebUIOmniboxFullPopup",
  "WebUIOmniboxAimPopup"];

// Chromium keeps only the last --disable-features it is given: the one of the launcher's own
// `defaults` (its arguments), if any, with the pop-up's features added. Returns [the launcher's
// argument, to be left out, or null; the argument to give instead].
export function withoutOwnUi(defaults) {
  const launchers = defaults.find((arg) => arg.startsWith(SWITCH)) || null;
  const kept = launchers ? launchers.slice(SWITCH.length).split(",") : [];
  return [launchers, SWITCH + [...kept, ...OWN_UI].join(",")];
}

// Playwright's `chromium` launched with `options`, without the pop-up: Playwright's own list of
// features turned off is read from a first launch and kept.
export async function launchWithoutOwnUi(chromium, options) {
  const probe = await chromium.launch(options);
  const { arguments: line } = await (await probe.newBrowserCDPSession())
    .send("Browser.getBrowserCommandLine");
  await probe.close();
  const [playwrights, instead] = withoutOwnUi(line);
  return chromium.launch({ ...options, ignoreDefaultArgs: playwrights ? [playwrights] : [],
    args: [...(options.args || []), instead] });
}
