// Standard input and output through POSIX's read and write of file descriptors 0 and 1: on
// Linux the system's, in the page emscripten's C library's, which hands them to the page.
#include <unistd.h>

#include <cerrno>

#include "StandardStreams.h"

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
    const long written = write(1, bytes, size);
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
