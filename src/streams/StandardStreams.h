// The bytes under the game's reads and writes: standard input and output as the platform hands
// them over, each platform's in a file of its own (POSIX's on Linux, the C runtime's on
// Windows, the page's own read and write in the page). One call each, as the platform answers it;
// src/streams/Streams.cpp retries what a signal cut short and writes what is left. The unit
// tests put a typed input and a captured output in their place.
#pragma once

// The most one read of standard input asks for: the size of the game's input buffer.
constexpr unsigned inputReadSize = 4096;

// Reads at most `room` bytes of standard input into `into`, waiting for at least one: how many
// came, 0 at the end of the input (a terminal's may go on after it), less than 0 when the input
// cannot be read, errno saying why.
long readStandardInput(char* into, unsigned room);

// Writes at most `size` bytes to standard output: how many went, less than 0 when none could,
// errno saying why.
long writeStandardOutput(const char* bytes, unsigned size);
