// Standard input and output through the platform's own read and write of file descriptors 0
// and 1: POSIX's on Linux, the C runtime's on Windows (in text mode, so a line ends in CR LF on
// the console and in a pipe, CR LF typed reads as LF, and Ctrl+Z ends the console's input),
// and the page's through emscripten's C library on the web.
#include "StandardStreams.h"

#include <unistd.h>

#include <cerrno>

long readStandardInput(char* into, unsigned room) {
  for (;;) {
    const long got = read(0, into, room);
    if (got >= 0 || errno != EINTR) {  // a signal that cut the wait short is no answer
      return got;
    }
  }
}

bool writeStandardOutput(const char* bytes, std::size_t size) {
  while (size > 0) {
    const long written = write(1, bytes, static_cast<unsigned>(size));
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {  // nothing more will go: no retrying what the output refuses
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}
