// The console's platform side: what the game's console rules ask of the screen underneath.
// Each platform answers in a file of its own: Windows' command interpreter and screen reader
// flag, a terminal's clear sequence from terminfo, a web page's screen.
#pragma once

// True when the system itself says a screen reader runs: only Windows keeps such a word for
// every program; elsewhere always false.
bool systemScreenReaderOn();

// Leaves the screen blank for the next one. A failure to clear changes nothing in the game.
void blankScreen();
