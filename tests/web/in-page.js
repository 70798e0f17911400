// The scripts the tests' drivers put into the game's page, kept once for every engine: the
// Chromium and Firefox driver (driver.mjs) and WebKit's (webkit_browser.py) both load this file.
// It is one object of functions of one argument, each run in the page by its name.
({
  // The clock frozen at `ms`, as the game reads it (Date.now), before the bomb answer.
  freezeClock: (ms) => {
    Date.now = () => ms;
  },

  // The button shown with that accessible name (its label, or else its text), within the part
  // of the page that `part` selects (null: anywhere); null where there is none.
  button: ([wanted, part]) => {
    const scope = part ? document.querySelector(part) : document;
    return [...scope.querySelectorAll("button")].find((b) =>
      (b.getAttribute("aria-label") || b.textContent.trim()) === wanted &&
      b.offsetParent !== null) || null;
  },
})
