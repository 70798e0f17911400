// The bytes under the game's reads and writes: standard input and output as the platform hands
// them over, each platform's in a file of its own (POSIX's on Linux and in the page, which
// answers them itself; the C runtime's on Windows). The unit tests put a typed input and a
// captured output in their place.
#pragma once

#include <cstddef>

// Reads at most `room` bytes of standard input into `into`, waiting for at least one: returns
// how many came, 0 at the end of the input (a terminal's may go on after it), less than 0 when
// the input cannot be read.
long readStandardInput(char* into, unsigned room);

// Writes all `size` bytes to standard output at once. False when they could not all be written
// (a closed pipe, a full disk): what is left of them is dropped.
bool writeStandardOutput(const char* bytes, std::size_t size);
