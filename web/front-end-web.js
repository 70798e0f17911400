// The page's half of the game's front end, linked into the game by emscripten: each call that
// src/frontend/FrontEndWeb.cpp declares, defined here under the same name, passes straight on to
// the page's own function of that name on `Module` (set up by main.js), named in quotes: the
// Closure Compiler renames every other property of the glue. What each does is told there.
mergeInto(LibraryManager.library, {
  // The game reads with blocking reads: one that finds no typed line waits, the game paused by
  // Asyncify, until the page answers with the bytes of one, or none at the end of the input.
  readTyped__sig: 'iii',
  readTyped__deps: ['$Asyncify'],
  readTyped: function (into, room) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module["readTyped"](room, function (bytes) {
        HEAPU8.set(bytes, into);
        wakeUp(bytes.length);
      });
    });
  },

  // A view, not a copy: the page takes what it needs before the game runs on.
  showWritten__sig: 'vii',
  showWritten: function (bytes, size) {
    Module["showWritten"](HEAPU8.subarray(bytes, bytes + size));
  },

  clearScreen__sig: 'v',
  clearScreen: function () {
    Module["clearScreen"]();
  },

  playCue__sig: 'vi',
  playCue: function (path) {
    Module["playCue"](UTF8ToString(path));
  },

  say__sig: 'viii',
  say: function (sentence, moment, saidAgainToo) {
    Module["say"](UTF8ToString(sentence), UTF8ToString(moment), UTF8ToString(saidAgainToo));
  },
});
