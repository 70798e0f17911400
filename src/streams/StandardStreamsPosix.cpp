// Standard input and output through POSIX's read and write of file descriptors 0 and 1: on
// Linux the system's, in the page emscripten's C library's, which hands them to the page.
#include <unistd.h>

#include "StandardStreams.h"

long readStandardInput(char* into, unsigned room) { return read(0, into, room); }

long writeStandardOutput(const char* bytes, unsigned size) { return write(1, bytes, size); }
