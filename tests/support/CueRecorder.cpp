// A sound service for tests: every cue is written to standard output, in order with the game's
// lines around it, so a test reads when it started, with which file and which flags.
#include <charconv>
#include <string>

#include "FrontEnd.h"

int sndPlaySoundA(const char* path, unsigned flags) {
  char hex[8];
  const auto end = std::to_chars(hex, hex + sizeof hex, flags, 16).ptr;
  const std::string line = "[cue " + std::string(path) + " 0x" + std::string(hex, end) + "]\n";
  // One short line, which a terminal, a pipe and the unit tests' output all take whole.
  writeStandardOutput(line.data(), static_cast<unsigned>(line.size()));
  return 1;
}
