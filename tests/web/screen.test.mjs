// What the page's screen shows of the game's output, given in pieces as the page gets them:
// the lines since the last clear, a clear sequence cut in two included.
import assert from "node:assert/strict";
import { test } from "node:test";
import { CLEAR, gameScreen } from "../../web/screen.js";

// The least of a page the screen needs: an element to hold one text node.
globalThis.document = {
  createTextNode: (data) => ({ data, appendData(more) { this.data += more; } }),
};
const element = { replaceChildren(node) { this.shown = node; } };

test("a screen shows what was written since the last clear, however it was cut", () => {
  const cases = [
    [["How many?\n"], "How many?\n"],
    [["How many?\n", "10\n", CLEAR, "board\n"], "board\n"],
    [["a\n" + CLEAR + "b\n" + CLEAR + "c\n", "d\n"], "c\nd\n"],
    [["a\n\x1b[H", "\x1b[2Jb\n"], "b\n"],  // the sequence cut in two
    [["a\n\x1b", "[H\x1b", "[2", "J", "b\n"], "b\n"],
    [["a\n", CLEAR], ""],
    [["a\x1b[31m\n"], "a\x1b[31m\n"],  // no clear: shown as it came
    [["a\n\x1b[H"], "a\n"],  // the start of a clear waits for the rest
  ];
  for (const [pieces, shown] of cases) {
    const screen = gameScreen(element);
    for (const piece of pieces) screen.write(piece);
    assert.equal(element.shown.data, shown, JSON.stringify(pieces));
  }
});
