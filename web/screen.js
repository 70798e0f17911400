// The game's screen, drawn by the page itself: the lines written since the last clear, as text
// in one element. The game writes plain lines and clears the screen between screens; nothing
// else of a terminal is needed to show them.

// Shows in `element` what is written to it; returns { show(text, afresh) }.
export function gameScreen(element) {
  const shown = document.createTextNode("");
  element.replaceChildren(shown);

  return {
    // `text` after what is shown, or in its place when `afresh`.
    show(text, afresh) {
      if (afresh) shown.data = text;
      else if (text !== "") shown.appendData(text);
    },
  };
}
