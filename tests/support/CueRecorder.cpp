// A sound service for tests: every cue is written into the game's own output, in order with
// the lines around it, so a test reads when it started, with which file and which flags.
#include <charconv>
#include <string>

#include "FrontEnd.h"
#include "Streams.h"

int sndPlaySoundA(const char* path, unsigned flags) {
  char hex[8];
  const auto end = std::to_chars(hex, hex + sizeof hex, flags, 16).ptr;
  printLine("[cue " + std::string(path) + " 0x" + std::string(hex, end) + "]");
  return 1;
}
