// What the page knows of the game, kept up to date as it plays: the page's own end line reads
// it, and it is the one thing the page's tests read, as window.minefieldPage.

// `type(text)` feeds keys in as if typed; `loudness()` is the loudest sample reaching the
// speakers, 0 to 1.
export function pageState(type, loudness) {
  const state = {
    output: "",      // everything the game wrote to standard output
    errors: "",      // what it wrote to standard error, and anything that went wrong here
    status: null,    // main's return value or exit's status, once the game has ended
    reading: false,  // the game is waiting for a typed line
    cues: [],        // [path, length of the output then] for every cue the game started
    cuesSounded: 0,  // cues that reached the audio graph (decoded and started)
    failed: null,    // why the game could not be loaded or run, once it could not
    type,
    loudness,
  };
  window.minefieldPage = state;
  return state;
}
