// A sound service for tests: every cue is written into the game's own output, in order with
// the lines around it, so a test reads when it started, with which file and which flags.
#include <iostream>

#include "Sound.h"

int sndPlaySoundA(const char* path, unsigned flags) {
  std::cout << "[cue " << path << " 0x" << std::hex << flags << std::dec << "]" << std::endl;
  return 1;
}
