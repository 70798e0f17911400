// What the page's screen shows of the game: its output as the page gets it, in pieces, and its
// clears, each batch shown once the game pauses; the lines since the last clear.
import assert from "node:assert/strict";
import { test } from "node:test";
import { gameStreams } from "../../web/game-streams.js";
import { gameScreen } from "../../web/screen.js";

// The least of a page the screen needs: an element to hold one text node.
globalThis.document = {
  createTextNode: (data) => ({ data, appendData(more) { this.data += more; } }),
};

const bytes = (text) => new TextEncoder().encode(text);
const CLEAR = Symbol("clear");
const paused = () => new Promise((resolve) => setTimeout(resolve));

test("the screen shows what was written since the last clear, batch after batch", async () => {
  const cases = [
    [[["How many?\n"]], "How many?\n"],
    [[["How many?\n", "10\n", CLEAR, "board\n"]], "board\n"],
    [[["a\n", CLEAR, "b\n", CLEAR, "c\n", "d\n"]], "c\nd\n"],
    [[["a\n", CLEAR]], ""],
    [[["a\n"], ["b\n"]], "a\nb\n"],             // a later batch goes on after the first
    [[["a\n"], ["b\n", CLEAR, "c\n"]], "c\n"],  // or starts afresh
    [[["a\n", CLEAR], []], ""],
    [[["a\x1b[H\x1b[2J\n"]], "a\x1b[H\x1b[2J\n"],  // bytes are text, never commands
    [[[bytes("caf\u00e9\n").subarray(0, 4), bytes("caf\u00e9\n").subarray(4)]], "caf\u00e9\n"],
  ];
  for (const [batches, shown] of cases) {
    const element = { replaceChildren(node) { this.shown = node; } };
    const streams = gameStreams(gameScreen(element));
    for (const batch of batches) {
      for (const piece of batch) {
        if (piece === CLEAR) streams.clearScreen();
        else streams.showWritten(typeof piece === "string" ? bytes(piece) : piece);
      }
      await paused();
    }
    assert.equal(element.shown.data, shown, JSON.stringify(batches));
  }
});
