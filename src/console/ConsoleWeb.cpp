// The console in a web page: the page draws the screen itself and starts it afresh at
// home-and-erase, as any terminal would. Whether a screen reader runs is the page's to know: it
// hears the game's sentences beside the screen.
#include "Console.h"
#include "Streams.h"

// A page's player is heard by the page's own screen reader beside the screen.
ReadAloudAsked readAloudAsked() { return ReadAloudAsked::notSaid; }

bool systemScreenReaderOn() { return false; }

void blankScreen() { printText("\x1b[H\x1b[2J"); }
