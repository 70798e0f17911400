// The game's console in a web page, wired together: the game's screen drawn in the page, a text
// field to type in with a touch pad beside it, the game's standard streams, the game's sentences
// said to a screen reader, its cues through Web Audio with a mute, a worker that keeps the page
// for offline play, and words in the page when the game cannot run.
import { announcer as makeAnnouncer } from "./announcer.js";
import { endNotice } from "./end-notice.js";
import { gameStreams } from "./game-streams.js";
import { muteButton } from "./mute.js";
import { keepForOffline } from "./offline.js";
import { gameScreen } from "./screen.js";
import { playCue } from "./sound.js";
import { pressedKeepingFocus } from "./buttons.js";
import { touchPad } from "./touch-pad.js";
import { typing } from "./typing.js";

// ---- What the game's calls need, set up before the game starts ---------------------------------
const announcer = makeAnnouncer(document.getElementById("said"),
                                document.getElementById("said-now"));
const streams = gameStreams(gameScreen(document.getElementById("screen")));
const field = document.getElementById("typing");
const keys = typing(field, streams);
const pad = touchPad(document.getElementById("pad"), document.getElementById("pad-shown"), keys,
                     announcer.sayAgain);
const mute = muteButton(document.getElementById("mute"));
const end = endNotice({ box: document.getElementById("ended"),
                        text: document.getElementById("ended-text"),
                        again: document.getElementById("again") }, announcer, keys, pad);

// ---- The game, which the start-up script in the page's head has begun to load ----------------
// The page's own moments come from what the game does: its first read asks for the number of
// bombs, its first clear of the screen leaves that prompt for the first turn.
let asked = false;       // the game has asked for the number of bombs
let turnsBegun = false;  // the bomb prompt is answered: the turns have begun
const game = window.Module;
// What the game's calls into the page (front-end-web.js) do here.
Object.assign(game, {
  readTyped(room, answer) {
    if (!asked) {
      asked = true;
      // The game waits for the player for the first time: only now is the page kept for
      // offline play, so that the worker's downloads do not slow the game's own on a first
      // visit, and the mute of an earlier visit recalled.
      keepForOffline();
      mute.recallWhenIdle();
    }
    streams.readTyped(room, answer);
  },
  showWritten: streams.showWritten,
  clearScreen() {
    if (!turnsBegun) {
      turnsBegun = true;
      pad.showDigits(false);
      // On a short screen the page scrolls past its heading to show the whole board.
      document.getElementById("game").scrollIntoView({ block: "nearest" });
    }
    streams.clearScreen();
  },
  playCue,
  say(sentence, moment, saidAgainToo) {
    announcer.sayForGame(sentence, moment === "outcome", saidAgainToo);
  },
});
// main is started here rather than by the runtime, so the page learns when it has returned, after
// waiting for input, apart from an exit.
game.loaded.then(async () => {
  // Emscripten's runtime stopped while the game ran.
  game.onAbort = (why) =>
    end.failed(`The game stopped on an error (${String(why)}).`, "Try again.");
  try {
    await game.ccall("main", "number", [], [], { async: true });
    end.over();
  } catch (stop) {
    if (stop && stop.name === "ExitStatus") {
      end.stopped();  // the game called exit: the input ended
    } else {
      end.failed(`The game stopped on an error (${String(stop)}).`, "Try again.");
    }
  }
}, (why) => {
  if (why === "no WebAssembly") {
    end.failed("This browser cannot run the game: it has no WebAssembly.",
               "Try again in another browser, or a newer one.");
  } else {
    end.failed("The game could not be loaded.");
  }
});

// ---- The page around the game: its buttons and the focus ---------------------------------------
pressedKeepingFocus(document.getElementById("say-again"), announcer.sayAgain);
keys.focus();
// A tap or click anywhere on the screen gives the field its focus back.
document.getElementById("terminal").addEventListener("click", () => {
  if (!field.disabled && document.getSelection().isCollapsed) keys.focus();
});
