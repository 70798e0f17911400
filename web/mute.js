// The mute button, and the player's choice remembered between visits where the browser keeps
// anything.
import { isMuted, setMuted } from "./sound.js";
import { pressedKeepingFocus } from "./buttons.js";

const STORED = "minefield-muted";

// Wires `button`. Returns { recallWhenIdle() }.
export function muteButton(button) {
  let chosen = false;  // the player has pressed Mute or Unmute on this visit

  function show(on) {
    setMuted(on);
    button.textContent = on ? "Unmute" : "Mute";
    button.classList.toggle("muted", on);
  }

  pressedKeepingFocus(button, () => {
    chosen = true;
    show(!isMuted());
    try {
      localStorage.setItem(STORED, isMuted() ? "1" : "0");
    } catch {
      // a browser that keeps nothing forgets the choice
    }
  });

  function recall() {
    try {
      if (!chosen && localStorage.getItem(STORED) === "1") show(true);
    } catch {
      // as above
    }
  }

  return {
    // The choice of an earlier visit, read once the page has nothing else to do: the first
    // reading of storage (tens of milliseconds on a slow phone) would hold up the game's first
    // screen, and the first cue comes only after a move.
    recallWhenIdle() {
      if (window.requestIdleCallback) requestIdleCallback(recall, { timeout: 1000 });
      else requestAnimationFrame(() => setTimeout(recall));
    },
  };
}
