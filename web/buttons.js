// The page's buttons act on their click but take no focus on the way down, so the text field
// keeps it and a phone's keyboard stays shut.

// Buttons within `element` take no focus on the way down.
export function keepFocus(element) {
  element.addEventListener("pointerdown", (event) => {
    if (event.target.closest("button") !== null) event.preventDefault();
  });
}

// A button that acts on its click but takes no focus on the way down.
export function pressedKeepingFocus(element, pressed) {
  keepFocus(element);
  element.addEventListener("click", pressed);
}
