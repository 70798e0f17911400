// What a screen reader says, as a terminal widget addon. The widget's own announcement of every
// character written is silenced (the board's underscores, hyphens and bars, read out one by
// one); its rows stay for a screen reader's reading keys. The page's sentences go to live
// regions of its own instead: each one a new element, so a sentence said twice in a row is
// spoken twice, and said as soon as its screen is in, never held back to join the next turn's.
// Alt+R asks for the last one again; the key never reaches the game.

export class Announcer {
  // `polite` and `urgent`: the page's live regions, for turns and for the end of the game;
  // `sayAgain`: what the shortcut does.
  constructor(polite, urgent, sayAgain) {
    this.regions = { polite, urgent };
    this.next = new Map();  // region -> the sentence it is to say next
    this.sayAgain = sayAgain;
    this.shortcut = (event) => {
      if (event.code === "KeyR" && event.altKey && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        event.stopImmediatePropagation();
        if (event.type === "keydown") this.sayAgain();
      }
    };
  }

  activate(terminal) {
    const widgetsOwn = terminal.element.querySelector(".xterm-accessibility .live-region");
    if (widgetsOwn !== null) {
      widgetsOwn.setAttribute("aria-live", "off");
      widgetsOwn.setAttribute("aria-hidden", "true");
    }
    // Caught on the way down, before the terminal's input sees the key.
    for (const type of ["keydown", "keypress", "keyup"]) {
      window.addEventListener(type, this.shortcut, true);
    }
  }

  dispose() {
    for (const type of ["keydown", "keypress", "keyup"]) {
      window.removeEventListener(type, this.shortcut, true);
    }
  }

  // Said once the game's work of this moment is done: of screens that come all at once (words
  // pending on one line) a screen reader would hear only the last anyway, and the page is
  // spared making the others' elements. Each region keeps its last sentence until its next.
  say(sentence, urgent = false) {
    if (this.next.size === 0) queueMicrotask(() => this.sayNext());
    this.next.set(urgent ? this.regions.urgent : this.regions.polite, sentence);
  }

  sayNext() {
    for (const [region, sentence] of this.next) {
      const said = document.createElement("p");
      said.textContent = sentence;
      region.replaceChildren(said);
    }
    this.next.clear();
  }
}
