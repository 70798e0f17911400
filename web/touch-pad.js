// A touch pad, as a terminal widget addon: buttons that type for the player through the
// terminal's own input, so the game cannot tell a tap from a key. A direction button makes
// exactly one move: it first erases whatever is half typed, as Backspace would, then types its
// letter and Enter. The arrow keys of a keyboard act as the direction buttons.

const DIRECTIONS = [  // letter, accessible name, what the button shows
  ["w", "W forward", "\u25b2"],
  ["a", "A left", "\u25c0"],
  ["s", "S backward", "\u25bc"],
  ["d", "D right", "\u25b6"],
];
const ARROWS = { ArrowUp: "w", ArrowLeft: "a", ArrowDown: "s", ArrowRight: "d" };
const BACKSPACE = "\x7f";

export class TouchPad {
  // The pad is built in `element`; `lineMode` tells what is half typed; `sayAgain` repeats
  // what the screen reader was last told.
  constructor(element, lineMode, sayAgain) {
    this.element = element;
    this.lineMode = lineMode;
    this.sayAgain = sayAgain;
    this.terminal = null;
  }

  activate(terminal) {
    this.terminal = terminal;
    const directions = group("directions", "Moves");
    for (const [letter, name, shows] of DIRECTIONS) {
      directions.append(button(`move-${letter}`, name, shows, () => this.move(letter)));
    }
    directions.append(button("say-again", null, "Say again", () => this.sayAgain()));
    const digits = group("digits", "Number of bombs");
    for (const digit of "1234567890") {
      digits.append(button("digit", digit, digit, () => this.type(digit)));
    }
    digits.append(button("erase", "Erase", "\u232b", () => this.type(BACKSPACE)));
    digits.append(button("enter", "Enter", "\u23ce", () => this.type("\r")));
    this.digits = digits;
    this.element.replaceChildren(digits, directions);

    terminal.attachCustomKeyEventHandler((event) => {
      const letter = ARROWS[event.key];
      if (letter === undefined || event.altKey || event.ctrlKey || event.metaKey) return true;
      if (event.type === "keydown") this.move(letter);
      return false;  // the widget does not see the arrow at all
    });
  }

  dispose() {
    if (this.terminal !== null) this.terminal.attachCustomKeyEventHandler(() => true);
    this.element.replaceChildren();
    this.terminal = null;
  }

  // Whether the digit buttons are shown: while the game asks for the number of bombs. A
  // digit button that had the focus hands it to the terminal as it goes.
  showDigits(shown) {
    if (!shown && this.digits.contains(document.activeElement)) this.terminal.focus();
    this.digits.hidden = !shown;
  }

  move(letter) {
    this.type(BACKSPACE.repeat(this.lineMode.pending) + letter + "\r");
  }

  type(keys) {
    if (this.terminal !== null) this.terminal.input(keys, true);
  }
}

function group(name, label) {
  const element = document.createElement("div");
  element.className = `pad-${name}`;
  element.setAttribute("role", "group");
  element.setAttribute("aria-label", label);
  return element;
}

// A button showing `shows`, named `name` for a screen reader (null: what it shows).
function button(kind, name, shows, pressed) {
  const element = document.createElement("button");
  element.type = "button";
  element.className = kind;
  element.textContent = shows;
  if (name !== null) element.setAttribute("aria-label", name);
  // Taking no focus on the way down keeps the terminal focused and the phone's own keyboard
  // closed; the press itself is the click that follows.
  element.addEventListener("pointerdown", (event) => event.preventDefault());
  element.addEventListener("click", pressed);
  return element;
}
