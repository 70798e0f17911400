// The end of the game, however it came: a notice under the screen, beside the game's own last
// lines (its outcome, or where the player stopped it), said to a screen reader, its button (Play
// again, or Try again after a failure) next in line with the focus, and nothing more typed. A
// failure is told in words, with a way to try again, rather than a blank screen.

// `notice`: the notice's elements, { box, text, again } (its text and its button within the
// box); `announcer`, `keys` and `pad`: the page's screen reader, typing and touch pad.
// Returns { over(), stopped(), failed(what, advice) }.
export function endNotice({ box, text, again }, announcer, keys, pad) {
  let failureTold = false;  // a failure is told once
  again.addEventListener("click", () => location.reload());

  function show(notice, urgent) {
    keys.close();
    text.textContent = notice;
    box.hidden = false;
    announcer.say(notice, urgent);
    again.focus();
  }

  return {
    // The game has come to its end: its outcome is on the screen, and it took its last word.
    over() {
      show("Game over.", false);
    },
    // The player ended the input (Ctrl+D) before the game's end.
    stopped() {
      show("You stopped the game.", false);
    },
    // The game could not be loaded, or stopped on an error: told once.
    failed(what, advice = "Check the connection and try again.") {
      if (failureTold) return;
      failureTold = true;
      again.textContent = "Try again";
      pad.showDigits(false);
      show(`${what} ${advice}`, true);
    },
  };
}
