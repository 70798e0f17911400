// Standard input and output through the C runtime's _read and _write of file descriptors 0 and
// 1, in text mode as Windows starts every program: a line written ends in CR LF on the console
// and in a pipe, CR LF typed reads as LF, and Ctrl+Z ends the input.
#include <io.h>

#include "StandardStreams.h"

long readStandardInput(char* into, unsigned room) { return _read(0, into, room); }

long writeStandardOutput(const char* bytes, unsigned size) { return _write(1, bytes, size); }
