// Every call from the game's code into the page (declared in src/page/Page.h), linked into the
// game by emscripten: what the player typed read, what the game wrote shown, a cue started, a
// sentence said. Each passes straight on to the page's own function of the same concern on
// `Module`, which main.js sets up, named in quotes: the Closure Compiler renames every other
// property of the glue.
mergeInto(LibraryManager.library, {
  // Reads what the player typed: the game reads words with blocking reads, so a read that finds
  // no typed line waits (the game is paused by Asyncify) until the page hands it one.
  // Module.readTyped(room, callback) answers with the bytes of one typed line, at most `room`,
  // or none at the end of the input, then at every later read.
  pageReadsTyped__sig: 'iii',
  pageReadsTyped__deps: ['$Asyncify'],
  pageReadsTyped: function (into, room) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module["readTyped"](room, function (bytes) {
        HEAPU8.set(bytes, into);
        wakeUp(bytes.length);
      });
    });
  },

  // Shows what the game wrote, at once, with nothing held back. Module.showWritten(bytes) gets
  // a view, not a copy: the page takes what it needs before the game runs on.
  pageShowsWritten__sig: 'vii',
  pageShowsWritten: function (bytes, size) {
    Module["showWritten"](HEAPU8.subarray(bytes, bytes + size));
  },

  // Starts a cue: Module.playCue(path) fetches the WAV file at `path`, beside the page, and plays
  // it without the game waiting.
  pagePlaysCue__sig: 'vi',
  pagePlaysCue: function (path) {
    Module["playCue"](UTF8ToString(path));
  },

  // Says a sentence to the player's screen reader: Module.say(sentence, moment, saidAgainToo)
  // says it at once and keeps it, with what Say again adds after it ("" for nothing), for the
  // player to ask for again. `moment` is when: "bombPrompt", "turn" or "outcome" (said urgently).
  pageSays__sig: 'viii',
  pageSays: function (sentence, moment, saidAgainToo) {
    Module["say"](UTF8ToString(sentence), UTF8ToString(moment), UTF8ToString(saidAgainToo));
  },
});
