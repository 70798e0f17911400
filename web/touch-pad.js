// A touch pad: the page's own buttons (in index.html) that type for the player through the
// page's own typing, so the game cannot tell a tap from a key. A direction button makes exactly
// one move, whatever was half typed. No button takes the focus, so the text field keeps it and
// a phone's keyboard stays shut. One listener serves every button: each says what it types.
// The pad is shown at first where the main pointer is a finger; its own button shows or hides it
// anywhere.
import { keepFocus, pressedKeepingFocus } from "./buttons.js";

const KEYS = { erase: "\x7f", enter: "\r" };  // data-key names that are not what they type

// Wires the pad in `element`, shown and hidden by `shownButton`; `keys` is the page's typing,
// `sayAgain` repeats what the screen reader was last told. Returns { showDigits(shown) }.
export function touchPad(element, shownButton, keys, sayAgain) {
  const digits = element.querySelector(".pad-digits");
  function show(shown) {
    element.hidden = !shown;
    element.classList.remove("as-the-pointer");
    shownButton.setAttribute("aria-pressed", String(shown));
  }
  show(window.matchMedia("(pointer: coarse)").matches);
  pressedKeepingFocus(shownButton, () => show(element.hidden));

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
