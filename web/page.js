// The game's console in a web page, wired together: a terminal widget in a terminal's line mode
// with a touch pad beside it, the game's standard streams, each screen said in a sentence to a
// screen reader, its cues through Web Audio with a mute, the terminal sized to its screen, a
// worker that keeps the page for offline play, and words in the page when the game cannot run.
import { Announcer } from "./announcer.js";
import { FitTerminal } from "./fit-terminal.js";
import { loadGame } from "./game-loader.js";
import { gameStreams } from "./game-streams.js";
import { LineMode } from "./line-mode.js";
import { keepForOffline } from "./offline.js";
import { screenWords } from "./screen-words.js";
import { allowSound, isMuted, loudness, playCue, setMuted } from "./sound.js";
import { TouchPad } from "./touch-pad.js";

// What the page knows of the game, read by the page's own end line and by the tests.
const game = {
  output: "",      // everything the game wrote to standard output
  errors: "",      // what it wrote to standard error, and anything that went wrong here
  status: null,    // main's return value or exit's status, once the game has ended
  reading: false,  // the game is waiting for a typed line
  cues: [],        // [path, length of the output then] for every cue the game started
  cuesSounded: 0,  // cues that reached the audio graph (decoded and started)
  failed: null,    // why the game could not be loaded or run, once it could not
  type: (text) => terminal.input(text),  // feeds keys in as if typed
  screen: () => visibleLines(),          // the terminal's rows as shown now
  // Resolves once the terminal has taken in all that was written so far.
  shown: () => new Promise((resolve) => queueMicrotask(() => terminal.write("", resolve))),
  loudness,                              // the loudest sample reaching the speakers, 0 to 1
};
window.minefieldPage = game;

// A button of the page's that acts on its click but takes no focus on the way down, so a tap
// leaves the terminal focused and a phone's keyboard closed.
function pressedKeepingFocus(button, pressed) {
  button.addEventListener("pointerdown", (event) => event.preventDefault());
  button.addEventListener("click", pressed);
}

// The game writes bare newlines, as a terminal's line mode expects; the widget is told so. The
// cursor blinks only for a player who has not asked for less motion.
const stillness = window.matchMedia("(prefers-reduced-motion: reduce)");
const terminalBox = document.getElementById("terminal");
const fit = new FitTerminal(terminalBox);
const fontFamily = "DejaVu Sans Mono, Menlo, Consolas, monospace";
const terminal = new Terminal({
  ...fit.layout(fontFamily), fontFamily, convertEol: true, screenReaderMode: true,
  cursorBlink: !stillness.matches,
});
stillness.addEventListener("change", () => {
  terminal.options.cursorBlink = !stillness.matches && game.failed === null;
});
terminal.open(terminalBox);
terminal.loadAddon(fit);
terminal.focus();

// ---- A screen reader told each screen in a sentence -------------------------------------------
const words = screenWords((sentence, urgent) => announcer.say(sentence, urgent));
const announcer = new Announcer(document.getElementById("said"),
                                document.getElementById("said-now"), () => words.sayAgain());
terminal.loadAddon(announcer);
pressedKeepingFocus(document.getElementById("say-again"), () => words.sayAgain());

function visibleLines() {
  const buffer = terminal.buffer.active;
  const rows = [];
  for (let y = 0; y < terminal.rows; y++) {
    const line = buffer.getLine(buffer.viewportY + y);
    rows.push(line === undefined ? "" : line.translateToString(true));
  }
  return rows.join("\n").replace(/\n+$/, "");
}

// ---- Keys and taps: both through the terminal's input ------------------------------------------
let seenBoard = false;  // the bomb prompt is answered once the first board has been shown
const streams = gameStreams(terminal, game, words);
const lineMode = new LineMode(streams);
terminal.loadAddon(lineMode);
const padBox = document.getElementById("pad");
const pad = new TouchPad(padBox, lineMode, () => words.sayAgain());
terminal.loadAddon(pad);
pad.showDigits(true);
terminal.onData(allowSound);

// Shown at first where the main pointer is a finger; the button shows or hides it anywhere.
const padButton = document.getElementById("pad-shown");
function showPad(shown) {
  padBox.hidden = !shown;
  padButton.setAttribute("aria-pressed", String(shown));
}
showPad(window.matchMedia("(pointer: coarse)").matches);
pressedKeepingFocus(padButton, () => showPad(padBox.hidden));

// ---- Sound, and its mute, remembered between visits --------------------------------------------
const muteButton = document.getElementById("mute");
function showMuted(on) {
  setMuted(on);
  muteButton.textContent = on ? "Unmute" : "Mute";
  muteButton.classList.toggle("muted", on);
  try {
    localStorage.setItem("minefield-muted", on ? "1" : "0");
  } catch {
    // a browser that keeps nothing forgets the choice
  }
}
let mutedBefore = false;
try {
  mutedBefore = localStorage.getItem("minefield-muted") === "1";
} catch {
  // as above
}
showMuted(mutedBefore);
pressedKeepingFocus(muteButton, () => {
  allowSound();
  showMuted(!isMuted());
});

// ---- The game ---------------------------------------------------------------------------------
// The end notice, said too, and its button next in line, with the focus.
function ended(status) {
  game.status = status;
  const notice = `The game has ended (status ${status}).`;
  document.getElementById("ended-text").textContent = notice;
  document.getElementById("ended").hidden = false;
  announcer.say(notice);
  document.getElementById("again").focus();
}

// The game could not be loaded, or stopped on an error: said in words, with a way to try again,
// rather than a terminal left blank.
function failed(what, advice = "Check the connection and try again.") {
  if (game.failed !== null) return;
  game.errors += `${what}\n`;
  game.failed = what;
  const notice = `${what} ${advice}`;
  document.getElementById("ended-text").textContent = notice;
  document.getElementById("again").textContent = "Try again";
  document.getElementById("ended").hidden = false;
  pad.showDigits(false);
  terminal.options.cursorBlink = false;
  announcer.say(notice, true);
  document.getElementById("again").focus();
}

document.getElementById("again").addEventListener("click", () => location.reload());

let running = false;  // the game's code is in and main has been started
let kept = false;     // the page's files handed to the offline worker
window.Module = {
  // The first time the game waits for the player, the page is up: only then is it kept for
  // offline play, so that the worker's downloads do not slow the game's own on a first visit.
  readTyped(fd, room, callback) {
    if (!kept) {
      kept = true;
      keepForOffline();
    }
    streams.readTyped(fd, room, callback);
  },
  showWritten(fd, bytes) {
    streams.showWritten(fd, bytes);
    if (!seenBoard && game.output.endsWith("Make a move\n")) {
      seenBoard = true;
      pad.showDigits(false);
      // On a short screen the page scrolls past its heading to show the whole board.
      document.getElementById("game").scrollIntoView({ block: "nearest" });
    }
  },
  playCue(path) {
    game.cues.push([path, game.output.length]);
    playCue(path, () => { game.cuesSounded += 1; });
  },
  // main is started here rather than by the runtime, so its return value is not lost when it
  // has waited for input.
  onRuntimeInitialized: async () => {
    running = true;
    try {
      ended(await window.Module.ccall("main", "number", [], [], { async: true }));
    } catch (stop) {
      if (stop && stop.name === "ExitStatus") {
        ended(stop.status);  // the game called exit: the input ended
      } else {
        failed(`The game stopped on an error (${String(stop)}).`, "Try again.");
      }
    }
  },
  // Emscripten's runtime stopped: before main, the game's code refused by the browser.
  onAbort: (why) => {
    if (running) failed(`The game stopped on an error (${String(why)}).`, "Try again.");
    else failed("The game could not be loaded.");
  },
};
loadGame(window.Module, failed);
