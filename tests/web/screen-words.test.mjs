// What a screen reader is told of each screen, worked out from the game's own output and the
// words typed, as the page gets them: in pieces, with the clear sequence between screens.
import assert from "node:assert/strict";
import { test } from "node:test";
import { screenWords } from "../../web/screen-words.js";

const CLEAR = "\x1b[H\x1b[2J";
const PROMPT = "How many bombs should there be?(10-55)\n";
const EDGE = "_".repeat(30) + "\n" + "-".repeat(31) + "\n";
const LEGEND = "Make a move\nW = forward, A = Left, S = Backward,D = Right\n";

// One turn's screen with the player at (column, row), counted from 0 as the game does.
function turn(column, row, count) {
  let rows = "";
  for (let y = 0; y < 10; y++) {
    const cells = Array.from({ length: 15 }, (_, x) => {
      if (x === column && y === row) return "O";
      if (x === 14 && y >= 7) return "WIN"[y - 7];
      return " ";
    });
    rows += `|${cells.join("|")}|\n`;
  }
  return `${CLEAR}${EDGE}${rows}${EDGE}Bombs around:${count}\n${LEGEND}`;
}

// A game's sentences, and whether each was urgent, as they are said: `steps` are [typed line,
// what the game then writes].
function said(steps) {
  const sentences = [];
  const urgent = [];
  const words = screenWords((sentence, now) => {
    sentences.push(sentence);
    urgent.push(now);
  });
  for (const [typed, written] of steps) {
    if (typed !== null) words.typed(typed);
    words.wrote(written);
  }
  return { sentences, urgent, words };
}

const FIRST = "0 bombs around, row 1, column 1. Goals: column 15, rows 8 to 10.";

test("each screen is one sentence, the count first, then the position", () => {
  const { sentences, urgent } = said([
    [null, PROMPT],
    ["10\n", turn(0, 0, 0)],
    ["s\n", turn(0, 1, 1)],
    ["D\n", turn(1, 1, 2)],
    ["d\n", `${CLEAR}You won! Congratulations.\nEnter something to exit the program.\n`],
  ]);
  assert.deepEqual(sentences, [
    "How many bombs should there be? From 10 to 55; type a number, then Enter.",
    FIRST,
    "1 bomb around, row 2, column 1.",
    "2 bombs around, row 2, column 2.",
    "You won! Congratulations. Enter something to exit the program.",
  ]);
  assert.deepEqual(urgent, [false, false, false, false, true]);
});

test("a word that moved nothing is said first, whatever kind it was", () => {
  const cases = [  // [words typed after the bomb answer, the sentence of the last screen]
    ["w", "Not moved: edge. 0 bombs around, row 1, column 1."],
    ["A", "Not moved: edge. 0 bombs around, row 1, column 1."],
    ["q", "Not a move: q. 0 bombs around, row 1, column 1."],
    ["dd", "Not a move: dd. 0 bombs around, row 1, column 1."],
    ["abcdefghijkl", "Not a move: abcde. 0 bombs around, row 1, column 1."],
    ["a\x01b", "Not a move: a?b. 0 bombs around, row 1, column 1."],
  ];
  for (const [word, expected] of cases) {
    const steps = [[null, PROMPT], ["10\n", turn(0, 0, 0)], [`${word}\n`, turn(0, 0, 0)]];
    const { sentences } = said(steps);
    assert.equal(sentences.at(-1), expected, word);
  }
});

test("words pending on one line are matched to their turns, the bomb answer's tail first", () => {
  const { sentences } = said([
    [null, PROMPT],
    ["12q s hello w\n", turn(0, 0, 0) + turn(0, 0, 0) + turn(0, 1, 0) + turn(0, 1, 0) +
      turn(0, 0, 0)],
  ]);
  assert.deepEqual(sentences.slice(1), [
    FIRST,
    "Not a move: q. 0 bombs around, row 1, column 1.",
    "0 bombs around, row 2, column 1.",
    "Not a move: hello. 0 bombs around, row 2, column 1.",
    "0 bombs around, row 1, column 1.",
  ]);
});

test("output cut anywhere, even inside the clear sequence, is read the same", () => {
  const whole = PROMPT + turn(0, 0, 1) + turn(1, 0, 3) + `${CLEAR}You died! R.I.P\n` +
    "Enter something to exit the program.\n";
  const expected = said([["10 d\n", whole]]).sentences;
  assert.equal(expected.at(-1), "You died! R.I.P Enter something to exit the program.");
  for (const size of [1, 2, 3, 7, 31]) {
    const pieces = [];
    for (let i = 0; i < whole.length; i += size) pieces.push([null, whole.slice(i, i + size)]);
    assert.deepEqual(said([["10 d\n", ""], ...pieces]).sentences, expected, `pieces of ${size}`);
  }
});

test("say again repeats the last sentence with the moves open from where the player stands", () => {
  const cases = [  // [column, row, the open moves]
    [0, 0, "S backward, D right"],
    [7, 4, "W forward, A left, S backward, D right"],
    [14, 6, "W forward, A left, S backward"],
    [3, 9, "W forward, A left, D right"],
  ];
  for (const [column, row, open] of cases) {
    const { sentences, words } = said([[null, PROMPT], ["10\n", turn(column, row, 2)]]);
    words.sayAgain();
    assert.equal(sentences.at(-1), `${sentences.at(-2)} Open: ${open}.`);
  }
  const atPrompt = said([[null, PROMPT]]);
  atPrompt.words.sayAgain();
  atPrompt.words.sayAgain();
  assert.equal(atPrompt.sentences.length, 3);
  assert.equal(new Set(atPrompt.sentences).size, 1, "the prompt, said three times alike");
});

test("nothing is said before anything is shown, and no line of the board is read out", () => {
  const { sentences, words } = said([[null, ""]]);
  words.sayAgain();
  assert.deepEqual(sentences, []);
  const game = said([[null, PROMPT], ["10\n", turn(2, 3, 4)]]).sentences;
  for (const sentence of game) {
    assert.ok(sentence.length < 120, sentence);
    assert.doesNotMatch(sentence, /[_|]|--/);
  }
});
