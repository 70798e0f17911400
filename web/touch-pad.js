// A touch pad: buttons that type for the player through the page's own typing, so the game
// cannot tell a tap from a key. A direction button makes exactly one move, whatever was half
// typed. No button takes the focus, so the text field keeps it and a phone's keyboard stays shut.

const DIRECTIONS = [  // letter, accessible name, what the button shows
  ["w", "W forward", "\u25b2"],
  ["a", "A left", "\u25c0"],
  ["s", "S backward", "\u25bc"],
  ["d", "D right", "\u25b6"],
];

// Builds the pad in `element`; `keys` is the page's typing, `sayAgain` repeats what the screen
// reader was last told. Returns { showDigits(shown) }.
export function touchPad(element, keys, sayAgain) {
  const directions = group("directions", "Moves");
  for (const [letter, name, shows] of DIRECTIONS) {
    directions.append(button(`move-${letter}`, name, shows, () => keys.move(letter)));
  }
  directions.append(button("say-again", null, "Say again", sayAgain));
  const digits = group("digits", "Number of bombs");
  for (const digit of "1234567890") {
    digits.append(button("digit", digit, digit, () => keys.type(digit)));
  }
  digits.append(button("erase", "Erase", "\u232b", () => keys.type("\x7f")));
  digits.append(button("enter", "Enter", "\u23ce", () => keys.type("\r")));
  element.replaceChildren(digits, directions);

  return {
    // The digits are shown while the game asks for the number of bombs.
    showDigits(shown) {
      if (!shown && digits.contains(document.activeElement)) keys.focus();
      digits.hidden = !shown;
    },
  };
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
  pressedKeepingFocus(element, pressed);
  return element;
}

// A button that acts on its click but takes no focus on the way down.
export function pressedKeepingFocus(element, pressed) {
  element.addEventListener("pointerdown", (event) => event.preventDefault());
  element.addEventListener("click", pressed);
}
