// The front end the unit tests plug in under the game: the input typed in parts, handed over a
// few bytes a read; everything written kept; and each clear and sentence recorded in that
// output, in order with the lines around it. Nobody asked to read the console aloud, whatever the
// environment the tests run in, and no system screen reader runs. (The cues are recorded by
// CueRecorder.cpp, apart, as the Linux front end's are played apart.)
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// ---- Standard input and output ----------------------------------------------------------------
// What the game reads, part after part: each part's end reads as the end of the input once, as
// Ctrl+D at a terminal does, and after the last part the input has ended for good.
extern std::vector<std::string> typedParts;
extern std::size_t typedPart;            // the part being read
extern std::size_t typedAt;              // the next byte of that part to hand over
extern std::size_t bytesPerRead;         // at most this many bytes a read; 0 for as many as fit
extern bool unreadableAfter;             // after the last part the input cannot be read, not ended
extern std::string printed;              // everything written to standard output
extern std::size_t writeCalls;           // writes asked for, refused ones included
extern std::size_t writesBeforeRefusal;  // writes taken before the output refuses every one
extern std::size_t bytesPerWrite;        // at most this many bytes a write; 0 for all
extern unsigned interruptions;  // the next reads and writes cut short by a signal, before any byte
extern std::size_t mostBytesARead;  // the reader's buffer: no read may ask for more

// Starts the input afresh with `parts`, handed over `perRead` bytes a read (0: as many as fit),
// unreadable after them when `unreadable`.
void typeParts(std::vector<std::string> parts, std::size_t perRead = 0, bool unreadable = false);

// Nothing typed (the input ends at once) and nothing printed yet; every read and write answered
// whole, the output never refusing, no signal cutting one short.
void resetFrontEnd();
