// Standard input and output through the C runtime's _read and _write of file descriptors 0 and
// 1, in text mode as Windows starts every program: a line written ends in CR LF on the console
// and in a pipe, CR LF typed reads as LF, and Ctrl+Z ends the input.
#include <io.h>

#include <cerrno>

#include "StandardStreams.h"

long readStandardInput(char* into, unsigned room) {
  for (;;) {
    const long got = _read(0, into, room);
    if (got >= 0 || errno != EINTR) {
      return got;
    }
  }
}

bool writeStandardOutput(const char* bytes, std::size_t size) {
  while (size > 0) {
    // At most a gigabyte a call: the count is an unsigned int here.
    const unsigned part = size < (1u << 30) ? static_cast<unsigned>(size) : 1u << 30;
    const long written = _write(1, bytes, part);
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
