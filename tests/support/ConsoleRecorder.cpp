// A console for tests: nobody asked to read it aloud, whatever the environment the tests run in,
// no system screen reader, and every clear written into the game's own output, in order with
// the lines around it.
#include "Console.h"
#include "Streams.h"

ReadAloudAsked readAloudAsked() { return ReadAloudAsked::notSaid; }

bool systemScreenReaderOn() { return false; }

void blankScreen() { printLine("[clear]"); }
