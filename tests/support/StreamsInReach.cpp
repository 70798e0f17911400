// The game's reads and writes compiled into the unit tests with their state in reach, so that a
// test compares what a read leaves behind with the standard extraction's, and starts each game
// as a new process finds it. Linked in place of the game's own Streams.cpp, by the tests alone.
#include "FrontEndRecorder.h"
#include "Streams.cpp"

void resetStreams() {
  inputStart = inputEnd = 0;
  readFailed = endMet = inputUnreadable = false;
  outputRefused = false;
}

std::string bytesReadIn() { return std::string(inputBytes + inputStart, inputEnd - inputStart); }

bool readHasFailed() { return readFailed; }

const char* inputBuffer() { return inputBytes; }

std::size_t inputBufferSize() { return sizeof inputBytes; }
