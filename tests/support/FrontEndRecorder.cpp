// The unit tests' front end, in place of a platform's (FrontEndRecorder.h).
#include "FrontEndRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "FrontEnd.h"

std::vector<std::string> typedParts;
std::size_t typedPart = 0;
std::size_t typedAt = 0;
std::size_t bytesPerRead = 0;
bool unreadableAfter = false;
std::string printed;
std::size_t writeCalls = 0;
std::size_t writesBeforeRefusal = SIZE_MAX;
std::size_t bytesPerWrite = 0;
unsigned interruptions = 0;
std::size_t mostBytesARead = 0;

namespace {

// The span the first read since the reset asked for: the reader's buffer, as every read that
// finds it empty asks for it whole.
char* bufferAsked = nullptr;
unsigned bufferRoom = 0;

// True, with errno saying so, when this call is one a signal cuts short.
bool interrupted() {
  if (interruptions == 0) {
    return false;
  }
  --interruptions;
  errno = EINTR;
  return true;
}

// Records a line of the front end's own in the output, in order with the game's.
void record(const std::string& line) {
  printed += line;
  printed += '\n';
}

}  // namespace

void typeParts(std::vector<std::string> parts, std::size_t perRead, bool unreadable) {
  typedParts = std::move(parts);
  typedPart = 0;
  typedAt = 0;
  bytesPerRead = perRead;
  unreadableAfter = unreadable;
}

void resetFrontEnd() {
  typeParts({});
  writesBeforeRefusal = SIZE_MAX;
  bytesPerWrite = 0;
  interruptions = 0;
  bufferAsked = nullptr;
  printed.clear();
  writeCalls = 0;
}

long readStandardInput(char* into, unsigned room) {
  // A read may write only into the game's buffer: whatever the input, no read may ask for more
  // than it holds, nor for a span reaching outside the one the first read asked for, the buffer
  // whole. (Nothing is written where it is asked then.)
  if (bufferAsked == nullptr) {
    bufferAsked = into;
    bufferRoom = room;
  }
  const auto start = reinterpret_cast<std::uintptr_t>(bufferAsked);
  const auto at = reinterpret_cast<std::uintptr_t>(into);
  if (room > mostBytesARead || at < start || at - start > bufferRoom ||
      room > bufferRoom - (at - start)) {
    ADD_FAILURE() << "a read asked for " << room << " bytes at "
                  << static_cast<long long>(at - start) << " bytes from the start of the "
                  << bufferRoom << " bytes the first read asked for; the reader's buffer holds "
                  << mostBytesARead;
    return 0;
  }
  // Every byte asked for is written over, as a platform may, so that a span reaching outside the
  // game's buffer tramples what lies beside it, which the sanitizers report at once.
  std::memset(into, '#', room);
  if (interrupted()) {
    return -1;
  }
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
  if (typedPart + 1 < typedParts.size()) {  // a part's end, read once, then the next part
    ++typedPart;
    typedAt = 0;
    return 0;
  }
  typedPart = typedParts.size();
  if (unreadableAfter) {
    errno = EIO;
    return -1;
  }
  return 0;
}

long writeStandardOutput(const char* bytes, unsigned size) {
  if (interrupted()) {
    return -1;
  }
  if (++writeCalls > writesBeforeRefusal) {
    errno = EPIPE;  // as a pipe no one reads any more answers on Windows
    return -1;
  }
  if (bytesPerWrite > 0 && size > bytesPerWrite) {
    size = static_cast<unsigned>(bytesPerWrite);
  }
  printed.append(bytes, size);
  return static_cast<long>(size);
}

std::string_view blankScreen() { return "[clear]\n"; }

const char* environmentVariable(const char* /*name*/) { return nullptr; }

bool systemScreenReaderOn() { return false; }

bool listenerBesideConsole() { return true; }

void saySentence(const std::string& sentence, SaidAt moment, const std::string& saidAgainToo) {
  const char* how = moment == SaidAt::outcome      ? "[said urgently: "
                    : moment == SaidAt::bombPrompt ? "[said at the prompt: "
                                                   : "[said: ";
  std::string line = how + sentence;
  if (!saidAgainToo.empty()) {
    line += " | again: " + saidAgainToo;
  }
  record(line + "]");
}
