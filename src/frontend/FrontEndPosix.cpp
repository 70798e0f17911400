// The Linux front end's reads, writes and environment: POSIX's read and write of standard input
// and output, the environment's variables. No system-wide screen reader flag exists here, and a
// console's screen reader reads what is printed: no sentence is handed elsewhere. The clear is
// FrontEndLinux.cpp's (terminfo) or ClearAnsi.cpp's, the cues CueSdl.cpp's or CueAplay.cpp's.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "FrontEnd.h"

long readStandardInput(char* into, unsigned room) { return read(STDIN_FILENO, into, room); }

long writeStandardOutput(const char* bytes, unsigned size) {
  return write(STDOUT_FILENO, bytes, size);
}

const char* environmentVariable(const char* name) { return std::getenv(name); }

bool systemScreenReaderOn() { return false; }

bool listenerBesideConsole() { return false; }

void saySentence(const std::string& /*sentence*/, SaidAt /*moment*/,
                 const std::string& /*saidAgainToo*/) {}
