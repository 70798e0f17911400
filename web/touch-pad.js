// A touch pad: the page's own buttons (in index.html) that type for the player through the
// page's own typing, so the game cannot tell a tap from a key. A direction button makes exactly
// one move, whatever was half typed. No button takes the focus, so the text field keeps it and
// a phone's keyboard stays shut. One listener serves every button: each says what it types.

const KEYS = { erase: "\x7f", enter: "\r" };  // data-key names that are not what they type

// Wires the pad in `element`; `keys` is the page's typing, `sayAgain` repeats what the screen
// reader was last told. Returns { showDigits(shown) }.
export function touchPad(element, keys, sayAgain) {
  const digits = element.querySelector(".pad-digits");
  keepFocus(element);
  element.addEventListener("click", (event) => {
    const button = event.target.closest("button");
    if (button === null) return;
    const { move, key } = button.dataset;
    if (move !== undefined) keys.move(move);
    else if (key !== undefined) keys.type(KEYS[key] ?? key);
    else sayAgain();
  });

  return {
    // The digits are shown while the game asks for the number of bombs.
    showDigits(shown) {
      if (!shown && digits.contains(document.activeElement)) keys.focus();
      digits.hidden = !shown;
    },
  };
}

// Buttons within `element` take no focus on the way down.
function keepFocus(element) {
  element.addEventListener("pointerdown", (event) => {
    if (event.target.closest("button") !== null) event.preventDefault();
  });
}

// A button that acts on its click but takes no focus on the way down.
export function pressedKeepingFocus(element, pressed) {
  keepFocus(element);
  element.addEventListener("click", pressed);
}
