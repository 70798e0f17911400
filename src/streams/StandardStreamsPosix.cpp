// Standard input and output on Linux: POSIX's read and write of file descriptors 0 and 1.
#include <unistd.h>

#include "StandardStreams.h"

long readStandardInput(char* into, unsigned room) { return read(0, into, room); }

long writeStandardOutput(const char* bytes, unsigned size) { return write(1, bytes, size); }
