// What the game's reads and writes (Streams.cpp) keep between calls: the bytes read in and not
// yet taken, and the states a read or a write leaves behind. The game sees them only through
// Streams.h; the unit tests read them to compare each read with the standard extraction, and
// set them back as a new process finds them.
#pragma once

#include "StandardStreams.h"

// ---- Standard input ---------------------------------------------------------------------------
extern char inputBytes[inputReadSize];  // bytes read in, taken from inputStart up to inputEnd
extern unsigned inputStart;             // the next byte to take
extern unsigned inputEnd;               // one past the last byte read in
extern bool readFailed;                 // a read found nothing it could take
extern bool endMet;                     // the end of the input was met
extern bool inputUnreadable;  // the input could not be read: counts as its end, and the read failed

// ---- Standard output --------------------------------------------------------------------------
extern bool outputRefused;  // a write failed: the output takes no more
