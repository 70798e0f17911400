// Every call between the game's code and the page, linked into the game by emscripten: the
// game's reads and writes of its standard streams, a cue started, a sentence said. Each passes
// straight on to the page's own function of the same concern on `Module`, which page.js sets up,
// named in quotes: the Closure Compiler renames every other property of the glue.
mergeInto(LibraryManager.library, {
  // Reads standard input: the game reads words with blocking reads, so a read that finds no
  // typed line waits (the game is paused by Asyncify) until the page hands it one.
  // Module.readTyped(fd, room, callback) answers with the bytes of one typed line, or none at
  // the end of the input, then at every later read.
  fd_read__sig: 'iiiii',
  fd_read__deps: ['$Asyncify'],
  fd_read: function (fd, iov, iovcnt, pnum) {
    return Asyncify.handleSleep(function (wakeUp) {
      var room = 0;
      for (var i = 0; i < iovcnt; i++) room += HEAPU32[(iov + 8 * i + 4) >> 2];
      Module["readTyped"](fd, room, function (bytes) {
        var done = 0;
        for (var i = 0; i < iovcnt && done < bytes.length; i++) {
          var base = HEAPU32[(iov + 8 * i) >> 2];
          var part = bytes.subarray(done, done + HEAPU32[(iov + 8 * i + 4) >> 2]);
          HEAPU8.set(part, base);
          done += part.length;
        }
        HEAPU32[pnum >> 2] = done;
        wakeUp(0);
      });
    });
  },

  // Writes standard output (fd 1) or error (fd 2): everything goes to the page at once, with
  // nothing held back. Module.showWritten(fd, bytes) gets a view, not a copy: the page takes
  // what it needs before the game runs on.
  fd_write__sig: 'iiiii',
  fd_write: function (fd, iov, iovcnt, pnum) {
    var written = 0;
    for (var i = 0; i < iovcnt; i++) {
      var base = HEAPU32[(iov + 8 * i) >> 2];
      var length = HEAPU32[(iov + 8 * i + 4) >> 2];
      if (length > 0) Module["showWritten"](fd, HEAPU8.subarray(base, base + length));
      written += length;
    }
    HEAPU32[pnum >> 2] = written;
    return 0;
  },

  // Starts a cue: Module.playCue(path) fetches the WAV file at `path`, beside the page, and plays
  // it without the game waiting.
  pagePlaysCue__sig: 'vi',
  pagePlaysCue: function (path) {
    Module["playCue"](UTF8ToString(path));
  },

  // Says a sentence to the player's screen reader: Module.say(sentence, moment, saidAgainToo)
  // says it at once and keeps it, with what Say again adds after it ("" for nothing), for the
  // player to ask for again. `moment` is when: "bombPrompt", "turn" or "outcome" (said urgently),
  // which the game's SaidAt counts 0, 1 and 2.
  pageSays__sig: 'viii',
  pageSays: function (sentence, moment, saidAgainToo) {
    Module["say"](UTF8ToString(sentence), ['bombPrompt', 'turn', 'outcome'][moment],
               UTF8ToString(saidAgainToo));
  },
});
