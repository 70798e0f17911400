// Everything the tests run inside the game's page, kept once for every engine: the Chromium and
// Firefox driver (driver.mjs) and WebKit's (webkit_browser.py) load this file, and the tests
// name what they run (web_page.py's Page.run and Page.until). It is one object of functions of
// one argument, each run in the page by its name; the page's element ids are named here alone.
(() => {
  // The page's elements the tests look at, by what they are.
  const ID = {
    screen: "screen",      // the game's screen
    field: "typing",       // the text field the player types in
    ended: "ended",        // the notice at the end, with its button
    endedText: "ended-text",
    again: "again",        // Play again, or Try again
    mute: "mute",
    padShown: "pad-shown", // the button that shows or hides the touch pad
    pad: "pad",
    terminal: "terminal",
    said: "said",          // the live region the game's turns are said in
    saidNow: "said-now",   // the one for what is said at once
  };
  const element = (name) => document.getElementById(ID[name]);
  // The name above of what has the id of `found`, or else its id.
  const nameOf = (found) => Object.keys(ID).find((name) => ID[name] === found.id) ?? found.id;
  // What the observer the server put into the page (tools/page-observer.js) has seen of the game.
  const observed = () => window.observed;
  // A pause on the observer's own timer, which the page's pending timers leave out.
  const pause = (ms) => observed().after(ms);
  const boards = () => observed().output.split("Make a move").length - 1;
  // The notice at the end, once the page shows it; the game's status once it has ended (main's
  // return value or exit's, as the observer saw it), or null where the notice tells why the
  // game could not run.
  const notice = () => (element("ended").hidden ? null : element("endedText").textContent);
  const status = () => (notice() === null ? null : observed().status);
  const failure = () => (status() === null ? notice() : null);
  const errors = () => (failure() === null ? "" : `${failure()}\n`);
  // `keys` typed into the text field (see `type` below).
  function typeKeys(keys) {
    const field = element("field");
    const press = (key, ctrlKey = false) => field.dispatchEvent(
      new KeyboardEvent("keydown", { key, ctrlKey, bubbles: true, cancelable: true }));
    for (const [, text, key] of keys.matchAll(/([^\r\n\x04\x7f\b]*)([\r\n\x04\x7f\b]?)/g)) {
      if (field.disabled) return;
      field.value += text;
      if (key === "\r" || key === "\n") press("Enter");
      else if (key === "\x04") press("d", true);
      else if (key !== "") field.value = [...field.value].slice(0, -1).join("");
    }
  }
  // Polls `ready` every 50 ms, for at most 20 s; its last answer.
  async function polled(ready, answer) {
    for (let i = 0; i < 400 && !(await ready()); i++) await pause(50);
    return answer();
  }

  return {
    // ---- The page's own clock and buttons ------------------------------------------------------
    // The clock frozen at `ms`, as the game reads it (Date.now), before the bomb answer.
    freezeClock: (ms) => {
      Date.now = () => ms;
    },

    // The button shown with that accessible name (its label, or else its text), within the part
    // of the page that `part` selects (null: anywhere); null where there is none.
    button: ([wanted, part]) => {
      const scope = part ? document.querySelector(part) : document;
      return [...scope.querySelectorAll("button")].find((b) =>
        (b.getAttribute("aria-label") || b.textContent.trim()) === wanted &&
        b.offsetParent !== null) || null;
    },

    // The CSS selector of the element `name`, for a real click.
    selector: (name) => `#${ID[name]}`,

    // ---- The game, as the observer and the end notice tell it -----------------------------------
    // The game waits for a word.
    reading: () => observed().reading,
    // The game has printed `count` boards and waits for the next word.
    boardsShown: (count) => observed().reading && boards() === count,
    // The game's output so far ends with `text`.
    printedLast: (text) => observed().output.endsWith(text),
    // The game waits for a word, its output so far ending with `text`.
    waitsAfter: (text) => observed().reading && observed().output.endsWith(text),
    // A new game waits at its first prompt, `prompt`: after a reload, say.
    waitsAt: (prompt) => observed().reading && observed().output === prompt,
    // The page tells the game has ended, and the game's status is known.
    ended: () => status() !== null,
    // The page tells why the game could not be loaded or run.
    failed: () => failure() !== null,
    cuesStarted: (count) => observed().cues.length === count,
    cuesSounded: (count) => observed().cuesSounded === count,
    // The page asked for `count` cue files and has done all it does with them, sound or none.
    cueFilesHandled: (count) =>
      observed().cueFilesFetched === count && observed().cueWorkPending === 0,
    // A cue reaches the speakers.
    heard: () => observed().loudness() > 0.01,
    // The loudest the page's audio gets over the whole of the `count`th cue the page has
    // started, for `ms` from its start, the length of its sound. Told by the audio's own clock,
    // which runs as the browser renders sound: a busy machine that renders late makes the wait
    // longer, never the listening shorter. Each reading looks back over the last few tens of
    // ms that reached the speakers: counted once all of it is of the cue, read often enough to
    // leave nothing of the cue out. A page with no audio, or whose audio has stopped, has
    // nothing to listen to and fails.
    loudestOfCue: async ([count, ms]) => {
      await polled(() => observed().cuesSounded >= count, () => null);
      const started = observed().cueStarts[count - 1];
      if (started === undefined) throw new Error(`the page started no cue ${count}`);
      const now = () => observed().audioTime();
      let loudest = 0;
      let lastTime = now();
      let stalled = 0;  // ms of waiting since the audio's clock last moved
      for (;;) {
        const time = now();
        if (time - observed().loudnessSpan() >= started) {
          loudest = Math.max(loudest, observed().loudness());
        }
        if (time >= started + ms / 1000) return loudest;
        await pause(10);
        stalled = now() === lastTime ? stalled + 10 : 0;
        lastTime = now();
        if (stalled > 20000) throw new Error("the page's audio stopped rendering");
      }
    },
    // The game's output, clears and cues, the status the page tells and what it tells went wrong.
    game: () => {
      const { output, clears, cues, cuesSounded } = observed();
      return { output, clears, errors: errors(), status: status(), cues, cuesSounded };
    },
    output: () => observed().output,
    // Keys typed into the page's text field, as a keyboard gives them to it: "\r" or "\n" is
    // Enter, "\x04" Ctrl+D and "\x7f" or "\b" Backspace, each handled as the page handles the
    // key; every other character is typed into the field. Nothing once the field is greyed.
    type: (keys) => typeKeys(keys),
    // Each of `lines` typed, then Enter.
    typeLines: (lines) => {
      for (const line of lines) typeKeys(`${line}\r`);
    },
    // What the game has printed and whether it waits, before anything has loaded.
    nothingYet: () => [observed().output, observed().reading],

    // ---- The page's elements --------------------------------------------------------------------
    // What the screen shows, less the line ends after its last line.
    screen: () => element("screen").textContent.replace(/\n+$/, ""),
    shows: (lines) => element("screen").textContent.replace(/\n+$/, "") === lines,
    field: () => element("field").value,
    fieldHolds: (text) => element("field").value === text,
    fieldFocused: () => document.activeElement === element("field"),
    fieldAttributes: (names) =>
      Object.fromEntries(names.map((name) => [name, element("field").getAttribute(name)])),
    caretAnimation: () => getComputedStyle(element("field")).caretAnimation,
    // What has the focus, by its name above.
    focused: () => nameOf(document.activeElement),
    focusedText: () => document.activeElement.textContent,
    // The element `name` clicked by a script, or given the focus.
    press: (name) => element(name).click(),
    focus: (name) => element(name).focus(),
    textOf: (name) => element(name).textContent,
    // The text the whole page shows.
    pageText: () => document.body.innerText,
    hidden: (name) => element(name).hidden,
    // Whether the element `name`, or else what the CSS selector `name` finds, is laid out on
    // the page, not hidden.
    visible: (name) =>
      (ID[name] ? element(name) : document.querySelector(name)).offsetParent !== null,
    // The live region, if any, that the screen is part of.
    screenLive: () => element("screen").closest("[aria-live]"),
    // The touch pad's move button for `letter`, clicked by a script.
    pressMove: (letter) => document.querySelector(`#${ID.pad} .move-${letter}`).click(),
    // Mute or Unmute pressed; what the button then reads.
    toggleMute: () => {
      element("mute").click();
      return element("mute").textContent;
    },
    muteReads: (text) => element("mute").textContent === text,

    // Where the board, the count line, the legend and the field typed in are on the screen, and
    // whether anything of the page is wider than the screen. The lines are measured by their
    // text: as many line boxes as lines, so none is wrapped.
    layout: () => {
      const screen = element("screen");
      const field = element("field");
      const range = document.createRange();
      range.selectNodeContents(screen);
      const text = range.getBoundingClientRect();
      const lineHeight = parseFloat(getComputedStyle(screen).lineHeight);
      const outside = [["screen", text], ["field", field.getBoundingClientRect()]]
        .filter(([, box]) => box.left < 0 || box.top < 0 || box.right > innerWidth + 0.5 ||
                             box.bottom > innerHeight + 0.5)
        .map(([name]) => name);
      const buttons = [...document.querySelectorAll(`#${ID.pad} button`)]
        .filter((b) => b.offsetParent !== null)
        .map((b) => b.getBoundingClientRect())
        .filter((box) => box.width < 44 || box.height < 44).length;
      return { pageWidth: document.documentElement.scrollWidth, screenWidth: innerWidth,
               lines: screen.textContent.split("\n").length - 1,
               lineBoxes: Math.round(text.height / lineHeight), outside, smallButtons: buttons,
               padShown: !element("pad").hidden,
               focused: document.activeElement === field };
    },

    // Whether the screen's first line (at the end, the game's outcome) and the button at the
    // end are each wholly in the window.
    endInView: () => {
      const inWindow = (box) => box.width > 0 && box.left >= 0 && box.top >= 0 &&
        box.right <= innerWidth + 0.5 && box.bottom <= innerHeight + 0.5;
      const shown = element("screen").firstChild;
      const line = document.createRange();
      line.setStart(shown, 0);
      line.setEnd(shown, shown.data.indexOf("\n"));
      return { outcome: inWindow(line.getBoundingClientRect()),
               again: inWindow(element("again").getBoundingClientRect()) };
    },

    // What the page shows and says of the end of a game, and where the focus went.
    notice: () => ({
      shown: element("ended").hidden ? "" : element("ended").innerText,
      said: element("saidNow").textContent,
      focused: document.activeElement.textContent,
      output: observed().output,
    }),

    // What the player sees and the game has got: the screen, the field, the game's output,
    // where the focus is.
    seen: () => ({ screen: element("screen").textContent, field: element("field").value,
                   output: observed().output, errors: errors(),
                   focused: nameOf(document.activeElement) }),

    // Once every timer the page has set has run (whatever the last key set going for later has
    // been done), how many boards the game has shown and whether it waits, and what the field
    // holds.
    settled: async () => {
      const done = await polled(() => observed().timersPending() === 0,
                                () => observed().timersPending() === 0);
      if (!done) throw new Error("the page still has timers pending after 20 s");
      return [boards(), observed().reading, element("field").value];
    },

    // A paste, as a browser hands one to the text field (Firefox leaves out the data given to a
    // paste made by a script: it is put on the event itself).
    paste: (text) => {
      const data = new DataTransfer();
      data.setData("text/plain", text);
      const paste = new ClipboardEvent("paste", { bubbles: true, cancelable: true });
      Object.defineProperty(paste, "clipboardData", { value: data });
      element("field").dispatchEvent(paste);
    },

    // Keys dispatched at the text field itself, wherever the focus is ("Control+d" and the like
    // with Ctrl held), as its own listener takes them; how many of them reached the field.
    keysAtField: (keys) => {
      const field = element("field");
      let reached = 0;
      const count = () => { reached += 1; };
      field.addEventListener("keydown", count);
      for (const key of keys) {
        const ctrlKey = key.startsWith("Control+");
        field.dispatchEvent(new KeyboardEvent("keydown", {
          key: ctrlKey ? key.slice("Control+".length) : key, ctrlKey, bubbles: true,
          cancelable: true }));
      }
      field.removeEventListener("keydown", count);
      return reached;
    },

    // This document marked, so that a wait can tell it from the next one loaded in its place.
    mark: () => {
      window.testMark = true;
    },
    // A document loaded after the marked one: the game could not be loaded in it either.
    failedAfresh: () => !window.testMark && failure() !== null,
    // A document loaded after the marked one waits at `prompt`.
    waitsAfresh: (prompt) =>
      !window.testMark && observed().reading && observed().output === prompt,

    // ---- Run before the page's own scripts (Page.init) ------------------------------------------
    // Every cue sounds until the next one cuts it off.
    loopCues: () => {
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) {
        this.loop = true;
        return start.apply(this, args);
      };
    },

    // Counts what the page's sound layer asks of Web Audio: decodes made, and cue sources
    // playing at once. Every source loops, so a cue that is not cut off sounds on for ever.
    watchAudio: () => {
      window.audioWatch = { decodes: 0, playing: 0, mostAtOnce: 0 };
      const decode = BaseAudioContext.prototype.decodeAudioData;
      BaseAudioContext.prototype.decodeAudioData = function (...args) {
        audioWatch.decodes += 1;
        return decode.apply(this, args);
      };
      const start = AudioBufferSourceNode.prototype.start;
      const stop = AudioBufferSourceNode.prototype.stop;
      AudioBufferSourceNode.prototype.start = function (...args) {
        this.loop = true;
        this.watched = true;
        audioWatch.playing += 1;
        audioWatch.mostAtOnce = Math.max(audioWatch.mostAtOnce, audioWatch.playing);
        return start.apply(this, args);
      };
      AudioBufferSourceNode.prototype.stop = function (...args) {
        if (this.watched) audioWatch.playing -= 1;
        this.watched = false;
        return stop.apply(this, args);
      };
    },
    audioWatch: () => window.audioWatch,

    // The page's sound layer made to fail at the first cue, as it asks for the cue's file: the
    // error goes up through the game.
    breakSound: () => {
      const fetchFile = window.fetch;
      window.fetch = function (path, ...rest) {
        if (String(path).includes("Assets/")) throw new Error("a broken sound layer");
        return fetchFile.call(this, path, ...rest);
      };
    },

    // A browser without WebAssembly.
    removeWebAssembly: () => {
      delete window.WebAssembly;
    },

    // ---- The content policy ------------------------------------------------------------------
    // Scripts and a style from elsewhere, and inline ones, put into the page; what the page's
    // content policy refused of them, and whether the page's own style and start-up script,
    // inside it, were allowed.
    injectForeign: async (elsewhere) => {
      const refused = [];
      document.addEventListener("securitypolicyviolation",
                                (e) => refused.push(e.effectiveDirective || e.violatedDirective));
      const loaded = (added) => new Promise((resolve) => {
        added.onload = () => resolve("loaded");
        added.onerror = () => resolve("refused");
        pause(5000).then(() => resolve("no answer"));
        document.head.append(added);
      });
      const script = document.createElement("script");
      script.src = `${elsewhere}script.js`;
      const sheet = document.createElement("link");
      sheet.rel = "stylesheet";
      sheet.href = `${elsewhere}style.css`;
      const results = { script: await loaded(script), sheet: await loaded(sheet) };
      const inline = document.createElement("script");
      inline.textContent = "window.inlineRan = true;";
      document.head.append(inline);
      const style = document.createElement("style");
      style.textContent = "body { display: none !important; }";
      document.head.append(style);
      await pause(200);
      results.inlineScriptRan = window.inlineRan === true;
      // The page's own start-up script, inside it and named by the policy by its digest, ran:
      // it made the game's Module.
      results.ownScriptRan = typeof window.Module?.loaded?.then === "function";
      results.inlineStyleApplied = getComputedStyle(document.body).display === "none";
      // The page's own style, inside it and named by the policy by its digest, is applied.
      results.ownStyleApplied = getComputedStyle(element("terminal")).backgroundColor;
      results.refused = refused.map((d) => d.replace(/-elem$/, "")).sort();
      return results;
    },

    // ---- Offline, and installed as an app -------------------------------------------------------
    // The state of the page's worker once it is active, or after 20 s.
    workerState: async () => {
      const registration = await navigator.serviceWorker.ready;
      return polled(() => registration.active.state === "activated",
                    () => registration.active.state);
    },
    controlled: () => navigator.serviceWorker.controller !== null,
    // Whether a new build's worker comes to wait beside the one serving the page.
    newWorkerWaiting: async () => {
      const registration = await navigator.serviceWorker.ready;
      await registration.update();
      return polled(() => registration.waiting !== null, () => registration.waiting !== null);
    },
    // The caches kept, what `path` is answered with, and whether a worker serves the page.
    kept: async (path) => {
      const names = await caches.keys();
      const response = await fetch(path);
      return { names, text: await response.text(),
               controlled: navigator.serviceWorker.controller !== null };
    },
    // The manifest, the worker's script, and the icons the page names with their sizes.
    installable: async () => {
      const link = document.querySelector("link[rel=manifest]");
      const manifest = await (await fetch(link.href)).text();
      const worker = await (await fetch("service-worker.js")).text();
      const icons = [...document.querySelectorAll("link[rel=icon], link[rel=apple-touch-icon]")]
        .map((icon) => [icon.getAttribute("href"), icon.getAttribute("sizes")]);
      return { manifest, worker, icons };
    },
    // Each of `paths` fetched afresh: its status and content type.
    served: async (paths) => {
      const answers = {};
      for (const path of paths) {
        const response = await fetch(path, { cache: "no-store" });
        answers[path] = [response.status, response.headers.get("content-type")];
      }
      return answers;
    },

    // ---- A screen reader and an accessibility checker in the page ------------------------------
    listen: async () => {
      const { virtual } = await import("/test-tools/virtual-screen-reader.js");
      await virtual.start({ container: document.body });
      window.listening = virtual;
    },
    spoken: async () => await listening.spokenPhraseLog(),
    spokenAtLeast: (count) => listening.spokenPhraseLog().then((log) => log.length >= count),
    // What axe-core finds wrong with the page now.
    violations: async () => {
      if (!window.axe) {
        await new Promise((resolve, reject) => {
          const script = document.createElement("script");
          script.src = "/test-tools/axe.js";
          script.onload = resolve;
          script.onerror = reject;
          document.head.append(script);
        });
      }
      const { violations } = await axe.run(document);
      return violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
    },
  };
})()
