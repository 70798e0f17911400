// Standard input and output in a web page: the lines the player types, and the page's screen.
#include "Page.h"
#include "StandardStreams.h"

long readStandardInput(char* into, unsigned room) { return pageReadsTyped(into, room); }

long writeStandardOutput(const char* bytes, unsigned size) {
  pageShowsWritten(bytes, size);
  return static_cast<long>(size);
}
