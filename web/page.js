// The game's console in a web page, wired together: the game's screen drawn in the page, a text
// field to type in with a touch pad beside it, the game's standard streams, the game's sentences
// said to a screen reader, its cues through Web Audio with a mute, a worker that keeps the page
// for offline play, and words in the page when the game cannot run.
import { announcer as makeAnnouncer } from "./announcer.js";
import { loadGame } from "./game-loader.js";
import { gameStreams } from "./game-streams.js";
import { keepForOffline } from "./offline.js";
import { gameScreen } from "./screen.js";
import { isMuted, loudness, playCue, setMuted } from "./sound.js";
import { pressedKeepingFocus, touchPad } from "./touch-pad.js";
import { typing } from "./typing.js";

// What the page knows of the game, read by the page's own end line and by the tests.
const game = {
  output: "",      // everything the game wrote to standard output
  errors: "",      // what it wrote to standard error, and anything that went wrong here
  status: null,    // main's return value or exit's status, once the game has ended
  reading: false,  // the game is waiting for a typed line
  cues: [],        // [path, length of the output then] for every cue the game started
  cuesSounded: 0,  // cues that reached the audio graph (decoded and started)
  failed: null,    // why the game could not be loaded or run, once it could not
  type: (text) => keys.type(text),  // feeds keys in as if typed
  loudness,                         // the loudest sample reaching the speakers, 0 to 1
};
window.minefieldPage = game;

// ---- What the game's calls need: the screen, a screen reader told the game's sentences, the
// game's streams and the typing that feeds them ------------------------------------------------
const screen = gameScreen(document.getElementById("screen"));
const announcer = makeAnnouncer(document.getElementById("said"),
                                document.getElementById("said-now"));
const streams = gameStreams(screen, game);
const field = document.getElementById("typing");
const keys = typing(field, streams);
let pad = null;        // the touch pad, once the page around the game is set up
let seenTurn = false;  // the bomb prompt is answered once the first turn has been said

// ---- Sound, and its mute, remembered between visits -------------------------------------------
const muteButton = document.getElementById("mute");
let muteChosen = false;  // the player has pressed Mute or Unmute on this visit

function showMuted(on, remembered) {
  setMuted(on);
  muteButton.textContent = on ? "Unmute" : "Mute";
  muteButton.classList.toggle("muted", on);
  if (!remembered) return;
  try {
    localStorage.setItem("minefield-muted", on ? "1" : "0");
  } catch {
    // a browser that keeps nothing forgets the choice
  }
}

// The choice of an earlier visit, read once the bomb prompt is painted and nothing else is to
// be done: the first reading of storage (tens of milliseconds on a slow phone) would hold up the
// game's first screen, and the first cue comes only after a move.
function recallMute() {
  try {
    if (!muteChosen && localStorage.getItem("minefield-muted") === "1") showMuted(true, false);
  } catch {
    // as above
  }
}
function recallMuteWhenIdle() {
  if (window.requestIdleCallback) requestIdleCallback(recallMute, { timeout: 1000 });
  else requestAnimationFrame(() => setTimeout(recallMute));
}

// ---- The game, started before anything else of the page ---------------------------------------
// The game is over, however it ended: `notice` shown under the screen and said (`urgent` or
// not), its button next in line, with the focus; nothing more is typed.
function showEnd(notice, urgent) {
  keys.close();
  document.getElementById("ended-text").textContent = notice;
  document.getElementById("ended").hidden = false;
  announcer.say(notice, urgent);
  document.getElementById("again").focus();
}

// The end notice, and Play again.
function ended(status) {
  game.status = status;
  showEnd(`The game has ended (status ${status}).`, false);
}

// The game could not be loaded, or stopped on an error: said in words, with a way to try again,
// rather than a blank screen.
function failed(what, advice = "Check the connection and try again.") {
  if (game.failed !== null) return;
  setUpPage();
  game.errors += `${what}\n`;
  game.failed = what;
  document.getElementById("again").textContent = "Try again";
  pad.showDigits(false);
  showEnd(`${what} ${advice}`, true);
}

let running = false;  // the game's code is in and main has been started
let kept = false;     // the page's files handed to the offline worker
// What the game's calls into the page (page-calls.js) do here.
window.Module = {
  // The first time the game waits for the player, the page is up: only then is it kept for
  // offline play, so that the worker's downloads do not slow the game's own on a first visit.
  readTyped(fd, room, callback) {
    if (!kept) {
      kept = true;
      keepForOffline();
      recallMuteWhenIdle();
    }
    streams.readTyped(fd, room, callback);
  },
  showWritten(fd, bytes) {
    streams.showWritten(fd, bytes);
  },
  playCue(path) {
    game.cues.push([path, game.output.length]);
    playCue(path, () => { game.cuesSounded += 1; });
  },
  // Only a turn adds the moves open to Say again: the first one ends the bomb prompt.
  say(sentence, urgent, saidAgainToo) {
    announcer.sayForGame(sentence, urgent, saidAgainToo);
    if (!seenTurn && saidAgainToo !== "") {
      seenTurn = true;
      if (pad !== null) pad.showDigits(false);
      // On a short screen the page scrolls past its heading to show the whole board.
      document.getElementById("game").scrollIntoView({ block: "nearest" });
    }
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

// ---- The page around the game: its buttons, the pad and the focus ------------------------------
// Set up once the game is on its way: none of it is the game's own.
function setUpPage() {
  if (pad !== null) return;
  pressedKeepingFocus(document.getElementById("say-again"), announcer.sayAgain);
  keys.focus();
  // A tap or click anywhere on the screen gives the field its focus back.
  document.getElementById("terminal").addEventListener("click", () => {
    if (!field.disabled && document.getSelection().isCollapsed) keys.focus();
  });

  // Keys and taps both go through the page's typing. The pad is shown at first where the main
  // pointer is a finger; its button shows or hides it anywhere.
  const padBox = document.getElementById("pad");
  pad = touchPad(padBox, keys, announcer.sayAgain);
  pad.showDigits(!seenTurn);
  const padButton = document.getElementById("pad-shown");
  function showPad(shown) {
    padBox.hidden = !shown;
    padBox.classList.remove("as-the-pointer");
    padButton.setAttribute("aria-pressed", String(shown));
  }
  showPad(window.matchMedia("(pointer: coarse)").matches);
  pressedKeepingFocus(padButton, () => showPad(padBox.hidden));

  pressedKeepingFocus(muteButton, () => {
    muteChosen = true;
    showMuted(!isMuted(), true);
  });
  document.getElementById("again").addEventListener("click", () => location.reload());
}
setUpPage();
