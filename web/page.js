// The game's console in a web page: a terminal widget in a terminal's line mode (typed
// characters echo, Backspace erases, Enter hands the line over, Ctrl+D ends the input), the
// game's standard input and output wired to it, and its three cues played through Web Audio.

// What the page knows of the game, read by the page's own end line and by the tests.
const game = {
  output: "",      // everything the game wrote to standard output
  errors: "",      // what it wrote to standard error, and anything that went wrong here
  status: null,    // main's return value or exit's status, once the game has ended
  reading: false,  // the game is waiting for a typed line
  cues: [],        // [path, length of the output then] for every cue the game started
  cuesSounded: 0,  // cues that reached the speakers (decoded and started)
  type: (text) => terminal.input(text),  // feeds keys in as if typed
  screen: () => visibleLines(),          // the terminal's rows as shown now
  // Resolves once the terminal has taken in all that was written so far.
  shown: () => new Promise((resolve) => queueMicrotask(() => terminal.write("", resolve))),
  loudness: () => loudness(),            // the loudest sample playing now, 0 to 1
};
window.minefieldPage = game;

// The game writes bare newlines, as a terminal's line mode expects; the widget is told so.
const terminal = new Terminal({
  cols: 80, rows: 24, convertEol: true, screenReaderMode: true, cursorBlink: true,
});
terminal.open(document.getElementById("terminal"));
terminal.focus();

function visibleLines() {
  const buffer = terminal.buffer.active;
  const rows = [];
  for (let y = 0; y < terminal.rows; y++) {
    const line = buffer.getLine(buffer.viewportY + y);
    rows.push(line === undefined ? "" : line.translateToString(true));
  }
  return rows.join("\n").replace(/\n+$/, "");
}

// ---- Standard input: the terminal's line mode --------------------------------------------------
const typed = [];        // lines handed over and not yet read; null marks the end of the input
let waitingRead = null;  // the game's read, while no line is there for it
let editing = [];        // the characters of the line being typed
const encoder = new TextEncoder();

// Control characters echo as ^X, as a terminal shows them; everything else as typed.
function shown(character) {
  const code = character.charCodeAt(0);
  if (character.length === 1 && code < 0x20 && character !== "\t") {
    return "^" + String.fromCharCode(code + 0x40);
  }
  return character;
}

function handOver(text) {
  typed.push(text === "" ? null : encoder.encode(text));
}

// A waiting game reads on once every key of this batch is in: it then takes the lines one
// after another without pausing in between.
function wakeReader() {
  if (waitingRead !== null && typed.length > 0) {
    const read = waitingRead;
    waitingRead = null;
    answerRead(read.room, read.callback);
  }
}

// Keys as the widget reports them, one or many at a time (a paste comes whole).
function keysTyped(data) {
  let echo = "";
  for (const character of data) {
    if (character === "\r" || character === "\n") {  // Enter hands the line over
      echo += "\n";
      handOver(editing.join("") + "\n");
      editing = [];
    } else if (character === "\x7f" || character === "\b") {  // Backspace
      const gone = editing.pop();
      if (gone !== undefined) echo += "\b \b".repeat(shown(gone).length);
    } else if (character === "\x04") {  // Ctrl+D: the line as it is, or on its own the end
      handOver(editing.join(""));
      editing = [];
    } else {
      editing.push(character);
      echo += shown(character);
    }
  }
  if (echo !== "") toTerminal(echo);
  wakeReader();
}
terminal.onData(keysTyped);

function answerRead(room, callback) {
  game.reading = false;
  const line = typed[0];
  if (line === null) {  // the end of the input: this read gets nothing
    typed.shift();
    callback(new Uint8Array(0));
    return;
  }
  const part = line.subarray(0, room);
  if (part.length === line.length) typed.shift();
  else typed[0] = line.subarray(room);
  callback(part);
}

function readTyped(fd, room, callback) {
  if (fd !== 0) {
    callback(new Uint8Array(0));
  } else if (typed.length > 0) {
    answerRead(room, callback);
  } else {
    game.reading = true;
    waitingRead = { room, callback };
  }
}

// ---- Standard output and error: straight to the terminal ------------------------------------
// The game prints plain ASCII; anything else would be shown as UTF-8, as a terminal would.
const decoder = new TextDecoder();
function showWritten(fd, bytes) {
  const text = decoder.decode(bytes, { stream: true });
  if (fd === 1) game.output += text;
  else game.errors += text;
  toTerminal(text);
}

// What goes to the terminal in one turn (echo and the game's lines) is handed over in one piece.
let toShow = "";
function toTerminal(text) {
  if (toShow === "") {
    queueMicrotask(() => {
      terminal.write(toShow);
      toShow = "";
    });
  }
  toShow += text;
}

// ---- Sound: each file fetched and decoded once, a new cue cutting off the last --------------
let audio = null;      // made at the first key: browsers let a page sound only after a gesture
let analyser = null;   // every cue passes through it on its way to the speakers
let sounding = null;   // the cue playing now
let latestCue = 0;     // only the latest cue may start once its file is decoded
const decoded = new Map();  // path -> promise of its decoded sound, or of null if it has none

function audioContext() {
  if (audio === null) {
    try {
      audio = new AudioContext();
      analyser = audio.createAnalyser();
      analyser.connect(audio.destination);
    } catch {
      audio = false;  // a browser without Web Audio plays the game silently
    }
  }
  return audio || null;
}

function playCue(path) {
  game.cues.push([path, game.output.length]);
  const context = audioContext();
  if (context === null) return;
  if (!decoded.has(path)) {
    decoded.set(path, fetch(path)
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .then((data) => (data === null ? null : context.decodeAudioData(data)))
      .catch(() => null));  // a missing or broken file leaves the game silent
  }
  const cue = ++latestCue;
  decoded.get(path).then((sound) => {
    if (sound === null || cue !== latestCue) return;
    if (sounding !== null) sounding.stop();
    sounding = context.createBufferSource();
    sounding.buffer = sound;
    sounding.connect(analyser);
    sounding.start();
    game.cuesSounded += 1;
  }).catch(() => {});
}

function loudness() {
  if (analyser === null) return 0;
  const samples = new Float32Array(analyser.fftSize);
  analyser.getFloatTimeDomainData(samples);
  return samples.reduce((loudest, s) => Math.max(loudest, Math.abs(s)), 0);
}

terminal.onData(() => {
  const context = audioContext();
  if (context !== null && context.state === "suspended") context.resume().catch(() => {});
});

// ---- The game ---------------------------------------------------------------------------------
function ended(status) {
  game.status = status;
  document.getElementById("ended-text").textContent =
    status === null ? "The game has stopped." : `The game has ended (status ${status}).`;
  document.getElementById("ended").hidden = false;
}

document.getElementById("again").addEventListener("click", () => location.reload());

window.Module = {
  readTyped,
  showWritten,
  playCue,
  // main is started here rather than by the runtime, so its return value is not lost when it
  // has waited for input.
  onRuntimeInitialized: async () => {
    try {
      ended(await window.Module.ccall("main", "number", [], [], { async: true }));
    } catch (stop) {
      if (stop && stop.name === "ExitStatus") {
        ended(stop.status);  // the game called exit: the input ended
      } else {
        game.errors += String(stop);
        ended(null);
      }
    }
  },
};
const script = document.createElement("script");
script.src = "minefield.js";
document.body.appendChild(script);
