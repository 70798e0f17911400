// The game's standard streams in the page, and its screen's clear. Standard input is the lines
// the page's typing hands over: a read that finds none waits (the game is paused) until one
// comes. Standard output goes to the screen as it is written, in one write per batch, a clear
// starting the screen afresh.

// Makes the streams of one game shown on `screen`.
export function gameStreams(screen) {
  const typed = [];        // lines handed over and not yet read; null marks the end of the input
  let waitingRead = null;  // the game's read, while no line is there for it
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();  // plain ASCII from the game; anything else shown as UTF-8

  // What goes to the screen in one turn (echo, the game's lines, a clear) is shown in one piece.
  let toShow = "";
  let afresh = false;   // the screen is cleared before toShow is shown
  let queued = false;
  function showSoon() {
    if (queued) return;
    queued = true;
    queueMicrotask(() => {
      screen.show(toShow, afresh);
      toShow = "";
      afresh = false;
      queued = false;
    });
  }
  function show(text) {
    toShow += text;
    showSoon();
  }

  function answerRead(room, callback) {
    const line = typed[0];
    if (line === null) {  // the end of the input: this read and every later one get nothing
      callback(new Uint8Array(0));
      return;
    }
    const part = line.subarray(0, room);
    if (part.length === line.length) typed.shift();
    else typed[0] = line.subarray(room);
    callback(part);
  }

  return {
    show,

    // A typed line, newline included; "" is the end of the input.
    handOver(text) {
      typed.push(text === "" ? null : encoder.encode(text));
    },

    // A waiting game reads on once every key of a batch is in: it then takes the lines one
    // after another without pausing in between.
    wakeReader() {
      if (waitingRead !== null && typed.length > 0) {
        const read = waitingRead;
        waitingRead = null;
        answerRead(read.room, read.callback);
      }
    },

    // The game's read of at most `room` bytes, answered through `callback` (src/frontend/
    // FrontEndWeb.cpp).
    readTyped(room, callback) {
      if (typed.length > 0) {
        answerRead(room, callback);
      } else {
        waitingRead = { room, callback };
      }
    },

    showWritten(bytes) {
      show(decoder.decode(bytes, { stream: true }));
    },

    clearScreen() {
      toShow = "";
      afresh = true;
      showSoon();
    },
  };
}
