// Standard input and output of the game in a web page. The game reads words with blocking
// reads; here a read that finds no typed line waits (the game is paused by Asyncify) until the
// page hands it one. Everything written goes to the page at once, with nothing held back.
mergeInto(LibraryManager.library, {
  fd_read__sig: 'iiiii',
  fd_read__deps: ['$Asyncify'],
  fd_read: function (fd, iov, iovcnt, pnum) {
    return Asyncify.handleSleep(function (wakeUp) {
      var room = 0;
      for (var i = 0; i < iovcnt; i++) room += HEAPU32[(iov + 8 * i + 4) >> 2];
      // The page answers with the bytes of one typed line, or none at the end of the input.
      Module.readTyped(fd, room, function (bytes) {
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

  fd_write__sig: 'iiiii',
  fd_write: function (fd, iov, iovcnt, pnum) {
    var written = 0;
    for (var i = 0; i < iovcnt; i++) {
      var base = HEAPU32[(iov + 8 * i) >> 2];
      var length = HEAPU32[(iov + 8 * i + 4) >> 2];
      // A view, not a copy: the page takes what it needs before the game runs on.
      if (length > 0) Module.showWritten(fd, HEAPU8.subarray(base, base + length));
      written += length;
    }
    HEAPU32[pnum >> 2] = written;
    return 0;
  },
});
