// A console for tests: no system screen reader, and every clear written into the game's own
// output, in order with the lines around it.
#include "Console.h"
#include "Streams.h"

bool systemScreenReaderOn() { return false; }

void blankScreen() { printLine("[clear]"); }
