// Typing in the page's own text field, as a terminal's line mode takes it: Enter hands the line
// to the game and leaves it on the screen, Ctrl+D on an empty line ends the input (on a line
// with something typed, hands that over as it is), a paste of several lines hands each over in
// order. The arrow keys move as W, A, S and D: an arrow, like a direction button, is exactly
// one move, whatever was half typed.

const ARROWS = { ArrowUp: "w", ArrowLeft: "a", ArrowDown: "s", ArrowRight: "d" };
const ENTER = /\r\n?|\n/g;

// `field`: the text field; `streams`: where a line goes (handOver), is echoed (show) and the
// waiting game is woken (wakeReader).
export function typing(field, streams) {
  // A line goes to the game and is echoed on the screen as the game gets it.
  function enter(text) {
    streams.show(text);
    streams.handOver(text);
  }

  // Keys as a terminal receives them: "\r" or "\n" is Enter, "\x04" Ctrl+D, "\x7f" or "\b"
  // Backspace; every other character is typed. A batch wakes the game once, after its last key.
  // Once the game has ended nothing is typed any more, from the pad either.
  function type(keys) {
    if (field.disabled) return;
    let line = field.value;
    let from = 0;
    const special = /[\r\n\x04\x7f\b]/g;
    for (let found = special.exec(keys); found !== null; found = special.exec(keys)) {
      line += keys.slice(from, found.index);
      from = found.index + 1;
      const key = found[0];
      if (key === "\r" || key === "\n") {
        enter(line + "\n");
        line = "";
      } else if (key === "\x04") {
        enter(line);  // "" alone is the end of the input
        line = "";
      } else {
        line = [...line].slice(0, -1).join("");  // one character, however many code units
      }
    }
    field.value = line + keys.slice(from);
    streams.wakeReader();
  }

  function move(letter) {
    if (field.disabled) return;
    field.value = "";
    type(`${letter}\r`);
  }

  field.addEventListener("keydown", (event) => {
    if (event.isComposing) return;  // an IME's Enter ends the composition, not the line
    const plain = !event.altKey && !event.ctrlKey && !event.metaKey;
    if (event.key === "Enter" && plain) {
      event.preventDefault();
      type("\r");
    } else if ((event.key === "d" || event.key === "D") && event.ctrlKey && !event.altKey) {
      event.preventDefault();
      type("\x04");
    } else if (event.key in ARROWS && plain && !event.shiftKey) {
      event.preventDefault();
      move(ARROWS[event.key]);
    }
  });

  // A paste of one line is the field's own; of several, each whole line goes to the game.
  field.addEventListener("paste", (event) => {
    const pasted = event.clipboardData ? event.clipboardData.getData("text") : "";
    if (!/[\r\n]/.test(pasted)) return;
    event.preventDefault();
    const { value, selectionStart: start, selectionEnd: end } = field;
    const after = value.slice(end ?? value.length);
    field.value = value.slice(0, start ?? value.length);
    type(pasted.replace(ENTER, "\r"));
    field.value += after;
  });

  return {
    type,
    move,
    focus: () => field.focus({ preventScroll: true }),
    // Nothing more is read: the field stays, greyed, and takes no more keys.
    close() {
      field.disabled = true;
    },
  };
}
