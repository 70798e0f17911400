// Standard input and output for tests that drive the game in-process, in place of the platform's
// (src/streams/StandardStreams.cpp).
#include "TypedStreams.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "StandardStreams.h"

// Plays typed parts back as standard input and gathers standard output in one string, both steered
// by globals that a test sets and reads. Calling typeParts restarts the input alone: printed,
// writeCalls and writesBeforeRefusal keep their values.
std::vector<std::string> typedParts;
std::size_t typedPart = 0;
std::size_t typedAt = 0;
std::size_t bytesPerRead = 0;
bool unreadableAfter = false;
std::string printed;
std::size_t writeCalls = 0;
std::size_t writesBeforeRefusal = SIZE_MAX;

void typeParts(std::vector<std::string> parts, std::size_t perRead, bool unreadable) {
  typedParts = std::move(parts);
  typedPart = 0;
  typedAt = 0;
  bytesPerRead = perRead;
  unreadableAfter = unreadable;
}

long readStandardInput(char* into, unsigned room) {
  if (typedPart < typedParts.size() && typedAt < typedParts[typedPart].size()) {
    const std::string& part = typedParts[typedPart];
    std::size_t count = std::min<std::size_t>(room, part.size() - typedAt);
    if (bytesPerRead > 0) {
      count = std::min(count, bytesPerRead);
    }
    std::memcpy(into, part.data() + typedAt, count);
    typedAt += count;
    return static_cast<long>(count);
  }
  // With parts "ab" and "c" and no limit per read, the reads return 2, 0, 1, then 0 from there on.
  // An empty part gives just its 0.
  if (typedPart + 1 < typedParts.size()) {  // a part's end, read once, then the next part
    ++typedPart;
    typedAt = 0;
    return 0;
  }
  typedPart = typedParts.size();
  return unreadableAfter ? -1 : 0;
}

bool writeStandardOutput(const char* bytes, std::size_t size) {
  // Counted before the comparison, so a limit of 2 takes two writes and refuses the third, leaving
  // printed as it was.
  if (++writeCalls > writesBeforeRefusal) {
    return false;
  }
  printed.append(bytes, size);
  return true;
}
