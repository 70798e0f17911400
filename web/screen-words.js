// What a player who listens is told of each screen the game prints, in one short sentence: the
// number of bombs around first, then where the player stands, and before both, when a word moved
// nothing, that it did not. All of it is read from what the game wrote and what was typed, never
// from the game itself: the page sees only the game's standard streams.
import { CLEAR } from "./screen.js";

const BOMB_PROMPT = /^How many bombs should there be\?\((-?\d+)-(-?\d+)\)$/;
const COUNT = /^Bombs around:(-?\d+)$/;
const LEGEND = "W = forward, A = Left, S = Backward,D = Right";  // the last line of a turn
const OUTCOMES = ["You died! R.I.P", "You won! Congratulations."];
const EXIT_PROMPT = "Enter something to exit the program.";
const PLAYER = "O";
const COLUMNS = 15;
const ROWS = 10;
const LONGEST_WORD_SAID = 5;  // a longer refused word is cut short, so the count stays near

// The four moves, as the pad names them, and whether one is open from a cell (row and column
// counted from 1): a move is open unless it would leave the board.
const MOVES = [
  ["w", "W forward", (row) => row > 1],
  ["a", "A left", (row, column) => column > 1],
  ["s", "S backward", (row) => row < ROWS],
  ["d", "D right", (row, column) => column < COLUMNS],
];

function bombsAround(count) {
  return `${count} ${count === 1 ? "bomb" : "bombs"} around`;
}

// Why a word moved nothing: a move against the edge, or no move at all.
function refusal(word) {
  if (word === undefined) return "Not moved. ";
  if (MOVES.some(([letter]) => letter === word.toLowerCase())) return "Not moved: edge. ";
  const shown = word.replace(/[\x00-\x1f\x7f]/g, "?");
  return `Not a move: ${shown.slice(0, LONGEST_WORD_SAID)}. `;
}

// Follows one game. `say(sentence, urgent)` is called once for each screen as soon as its last
// line is written: the bomb prompt, every turn, and the outcome with the exit prompt (urgent).
export function screenWords(say) {
  let partial = "";       // the start of a line not yet ended
  let boardRow = 0;       // board rows seen on this screen
  let standing = null;    // [row, column] on this screen's board
  let last = null;        // [row, column] on the turn before, null before the first turn
  let count = null;       // the count line's number
  let outcome = null;     // the outcome line, once the game is over
  let bombAnswered = false;
  let lastSaid = "";
  const words = [];       // words typed and not yet taken by a turn

  function sayNow(sentence, urgent = false) {
    lastSaid = sentence;
    say(sentence, urgent);
  }

  // The bomb answer is read as a number: what follows its digits in the same word stays for
  // the first move, and a word with no number in front is left whole.
  function takeBombAnswer() {
    bombAnswered = true;
    const first = words[0];
    if (first === undefined) return;
    const number = /^[+-]?\d+/.exec(first);
    if (number === null) return;
    if (number[0].length === first.length) words.shift();
    else words[0] = first.slice(number[0].length);
  }

  function turnShown() {
    let sentence = "";
    if (last === null) {
      if (!bombAnswered) takeBombAnswer();
    } else {
      const word = words.shift();
      if (standing !== null && standing[0] === last[0] && standing[1] === last[1]) {
        sentence = refusal(word);
      }
    }
    sentence += bombsAround(count);
    if (standing !== null) sentence += `, row ${standing[0]}, column ${standing[1]}`;
    sentence += ".";
    if (last === null) sentence += ` Goals: column ${COLUMNS}, rows 8 to 10.`;
    last = standing;
    sayNow(sentence);
  }

  // Most lines are the board's: they are told apart first, at the cost of one character.
  function lineWritten(line) {
    if (line.startsWith("|")) {
      boardRow += 1;
      const at = line.indexOf(PLAYER);
      if (at > 0) standing = [boardRow, (at + 1) / 2];
      return;
    }
    if (line === LEGEND) {
      turnShown();
      boardRow = 0;
      return;
    }
    const counted = COUNT.exec(line);
    const prompt = counted === null ? BOMB_PROMPT.exec(line) : null;
    if (counted !== null) {
      count = Number(counted[1]);
    } else if (prompt !== null) {
      sayNow(`How many bombs should there be? From ${prompt[1]} to ${prompt[2]}; ` +
             "type a number, then Enter.");
    } else if (OUTCOMES.includes(line)) {
      outcome = line;
    } else if (line === EXIT_PROMPT) {
      sayNow(`${outcome === null ? "" : outcome + " "}${EXIT_PROMPT}`, true);
    }
  }

  return {
    // Text the game wrote to its standard output, in pieces as they come.
    wrote(text) {
      const lines = (partial + text).split("\n");
      partial = lines.pop();
      for (const line of lines) {
        if (line.includes(CLEAR)) boardRow = 0;
        lineWritten(line.replaceAll(CLEAR, ""));
      }
    },

    // A line handed to the game's standard input.
    typed(text) {
      words.push(...text.split(/\s+/).filter((word) => word !== ""));
    },

    // The last sentence again and, during the turns, the moves that do not leave the board.
    sayAgain() {
      if (lastSaid === "") return;
      let sentence = lastSaid;
      if (outcome === null && last !== null) {
        const open = MOVES.filter(([, , isOpen]) => isOpen(...last)).map(([, name]) => name);
        sentence += ` Open: ${open.join(", ")}.`;
      }
      say(sentence, false);
    },
  };
}
