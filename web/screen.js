// The game's screen, drawn by the page itself: the lines written since the last clear, as text
// in one element. The game writes plain lines and, between screens, one clear sequence; nothing
// else of a terminal is needed to show them.

export const CLEAR = "\x1b[H\x1b[2J";  // what the game writes between screens

// Shows in `element` what is written to it; returns { write(text) }.
export function gameScreen(element) {
  const shown = document.createTextNode("");
  element.replaceChildren(shown);
  let held = "";  // the start of a clear sequence cut off at the end of a write

  return {
    // Text as it comes, in pieces of any size: a clear starts the screen afresh.
    write(text) {
      let all = held + text;
      held = "";
      // The longest end of it that begins a clear is held until the rest comes.
      for (let at = Math.max(0, all.length - CLEAR.length + 1); at < all.length; at++) {
        if (all[at] === "\x1b" && CLEAR.startsWith(all.slice(at))) {
          held = all.slice(at);
          all = all.slice(0, at);
          break;
        }
      }
      const cleared = all.lastIndexOf(CLEAR);
      if (cleared >= 0) shown.data = all.slice(cleared + CLEAR.length);
      else if (all !== "") shown.appendData(all);
    },
  };
}
