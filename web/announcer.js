// What a screen reader says: the game's sentences and the page's own notices, in live regions of
// their own, each one a new element, so a sentence said twice in a row is spoken twice, and said
// as soon as its screen is in, never held back to join the next turn's. The screen itself is no
// live region: its lines stay for a screen reader's reading keys. Say again (Alt+R) repeats the
// game's last sentence with what the game said it adds; the key never reaches the game.

// `polite` and `urgent`: the page's live regions, for turns and for the end of the game.
// Returns { say(sentence, urgent), sayForGame(sentence, urgent, saidAgainToo), sayAgain() }.
export function announcer(polite, urgent) {
  const next = new Map();  // region -> the sentence it is to say next
  let last = null;         // the game's last sentence and what Say again adds to it

  function sayNext() {
    for (const [region, sentence] of next) {
      const said = document.createElement("p");
      said.textContent = sentence;
      region.replaceChildren(said);
    }
    next.clear();
  }

  // Said once the game's work of this moment is done: of screens that come all at once (words
  // pending on one line) a screen reader would hear only the last anyway. Each region keeps its
  // last sentence until its next.
  function say(sentence, isUrgent = false) {
    if (next.size === 0) queueMicrotask(sayNext);
    next.set(isUrgent ? urgent : polite, sentence);
  }

  function sayAgain() {
    if (last === null) return;
    say(last.saidAgainToo === "" ? last.sentence : `${last.sentence} ${last.saidAgainToo}`);
  }

  function shortcut(event) {
    if (event.code === "KeyR" && event.altKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (event.type === "keydown") sayAgain();
    }
  }
  // Caught on the way down, before the text field sees the key.
  for (const type of ["keydown", "keypress", "keyup"]) {
    window.addEventListener(type, shortcut, true);
  }

  return {
    say,
    sayForGame(sentence, isUrgent, saidAgainToo) {
      last = { sentence, saidAgainToo };
      say(sentence, isUrgent);
    },
    sayAgain,
  };
}
